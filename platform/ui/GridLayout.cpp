/*
 * Lays out active children in equal cells and can fit its own height to them. Arrange rewrites
 * anchors, size and position on each call, so changes made to these elsewhere last only until the
 * next LateUpdate.
 */
#include "platform/ui/GridLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

float GridLayout::HeightFor(int cells) const {
    const int cols = std::max(1, columns);
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, with 2 gaps between them.
    const int rows = (std::max(0, cells) + cols - 1) / cols;
    return padding.w + padding.y + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

int GridLayout::Arrange() {
    const int cols = std::max(1, columns);
    int cell = 0;
    Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(self->GetChild(i));
        // Skipped before the cell is counted, so hidden children leave no gap.
        if (!child || !child->gameObject()->activeSelf()) continue;
        const int row = cell / cols, col = cell % cols;
        ++cell;
        // Y is negative because rows go down from the top anchor.
        const glm::vec2 corner(padding.x + col * (cellSize.x + spacing.x),
                               -(padding.w + row * (cellSize.y + spacing.y)));
        child->anchorMin = child->anchorMax = glm::vec2(0, 1);
        child->sizeDelta = cellSize;
        // The pivot's place within the cell, from the cell's top-left corner.
        child->SetAnchoredPosition(corner + glm::vec2(child->pivot.x * cellSize.x, -(1 - child->pivot.y) * cellSize.y));
    }
    if (fitHeight)
        if (auto* rt = dynamic_cast<RectTransform*>(self))
            rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, HeightFor(cell));
    return cell;
}

void GridLayout::OnEnable() { Arrange(); }

void GridLayout::LateUpdate() { Arrange(); }

} // namespace Engine
