#pragma once
// UIStackColumn: lays its active children out in one column in sibling order, the first
// sibling at the top, each `spacing` below the previous one's bottom. Inactive children take
// no room, so the column closes up when a button is hidden, and moving a child to the first
// sibling moves it to the top. Children keep their own x; their pivot should be at the top.

#include "platform/engine/Component.h"

namespace Dino {

class UIStackColumn : public Engine::Behaviour {
public:
    float spacing = 20;

    template <class B>
    static void Reflect(B& b) {
        b.Field("spacing", &UIStackColumn::spacing);
    }

    // Places the children now (also every frame, so the column follows changes under pause).
    void Arrange();
    void LateUpdate() override;
    void OnEnable() override;
};

} // namespace Dino
