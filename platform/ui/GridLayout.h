#pragma once
// GridLayout: places its active children in a grid of equal cells, in sibling order, row by row
// from the top-left: `columns` cells a row, each `cellSize`, `spacing` apart, inside `padding`
// (left, bottom, right, top). Inactive children take no cell. With `fitHeight` the object's
// own height follows its rows (for the content of a ScrollRect). Children are given the top-left
// anchor and the cell's size; their pivot is kept. It arranges when enabled and every frame
// after Update, so rows added or shown by a screen are in place before drawing.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace Engine {

class GridLayout : public Behaviour {
public:
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0.0f};
    glm::vec4 padding{0.0f};
    int columns = 1; // below 1 counts as 1
    bool fitHeight = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("cellSize", &GridLayout::cellSize)
            .Field("spacing", &GridLayout::spacing)
            .Field("padding", &GridLayout::padding)
            .Field("columns", &GridLayout::columns)
            .Field("fitHeight", &GridLayout::fitHeight);
    }

    // Places the children now; returns the number of cells used.
    int Arrange();
    // The height `cells` cells take with the padding.
    float HeightFor(int cells) const;

    void OnEnable() override;
    void LateUpdate() override;
};

} // namespace Engine
