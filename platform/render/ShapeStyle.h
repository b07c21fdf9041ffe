#pragma once
// ShapeStyle: a vector shape described as data — kind, fill (solid or a top-to-bottom
// gradient), outline, corner radius and a drop edge — drawn into a rectangle. Components that
// draw shapes (ShapeRenderer in the arena, ShapeGraphic in the UI) inherit it, so templates
// set these fields directly on them. Polygon and polyline points are 0-1 across the rectangle
// (x right, y up), so shapes follow their rectangle's size.

#include "platform/render/Color.h"
#include "platform/render/ShapeBuilder.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

enum class ShapeKind { Rect = 0, RoundedRect = 1, Ellipse = 2, Polygon = 3, Polyline = 4 };

struct ShapeStyle {
    ShapeKind shape = ShapeKind::RoundedRect;
    Color color; // fill (the top colour with a gradient)
    bool gradient = false;
    Color colorBottom{0.8f, 0.8f, 0.8f, 1};
    float cornerRadius = 0; // local units (UI: reference pixels)
    float outlineWidth = 0; // inside the edge, local units
    Color outlineColor{0.1f, 0.1f, 0.12f, 1};
    glm::vec2 dropOffset{0.0f}; // a copy of the outline drawn below, offset by this
    Color dropColor{0, 0, 0, 0.35f};
    std::vector<glm::vec2> points; // Polygon and Polyline, 0-1 across the rectangle
    float lineWidth = 4;           // Polyline, local units

    template <class B>
    static void Reflect(B& b) {
        b.Field("shape", &ShapeStyle::shape)
            .Field("color", &ShapeStyle::color)
            .Field("gradient", &ShapeStyle::gradient)
            .Field("colorBottom", &ShapeStyle::colorBottom)
            .Field("cornerRadius", &ShapeStyle::cornerRadius)
            .Field("outlineWidth", &ShapeStyle::outlineWidth)
            .Field("outlineColor", &ShapeStyle::outlineColor)
            .Field("dropOffset", &ShapeStyle::dropOffset)
            .Field("dropColor", &ShapeStyle::dropColor)
            .Field("points", &ShapeStyle::points)
            .Field("lineWidth", &ShapeStyle::lineWidth);
    }

    // Draws into [min, max] with the builder's current key, map and alpha. `fill` (0-1)
    // narrows the fill from the right, for bars; the outline and drop stay whole.
    void DrawShape(ShapeBuilder& b, glm::vec2 min, glm::vec2 max, float fill = 1) const;
    // A box around everything DrawShape draws into [min, max], in the same local units.
    void DrawnBounds(glm::vec2 min, glm::vec2 max, glm::vec2& outMin, glm::vec2& outMax) const;

    friend bool operator==(const ShapeStyle&, const ShapeStyle&) = default;
};

} // namespace Engine
