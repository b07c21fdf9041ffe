/*
 * Restacks the active RectTransform children from y 0 downward, on enabling and again in
 * LateUpdate.
 */
#include "game/screens/UIStackColumn.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Dino {

void UIStackColumn::Arrange() {
    Engine::Transform* self = transform();
    float y = 0;
    for (int i = 0; i < self->childCount(); ++i) {
        auto* child = dynamic_cast<Engine::RectTransform*>(self->GetChild(i));
        if (!child || !child->gameObject()->activeSelf()) continue;
        const glm::vec2 at = child->anchoredPosition();
        if (at.y != y) child->SetAnchoredPosition({at.x, y});
        // Scaled height counts: a child 100 tall at scale 1.5 with spacing 20 puts the next one
        // 170 lower.
        y -= child->sizeDelta.y * child->localScale().y + spacing;
    }
}

void UIStackColumn::LateUpdate() { Arrange(); }

void UIStackColumn::OnEnable() { Arrange(); }

} // namespace Dino
