/*
 * Draws the row of stage nodes around the player's current stage. Stages are split into groups of
 * kNodes, and the group holding the current stage is shown, with each node coloured and scaled by
 * whether it is passed, current or ahead. The goal node is adjusted after the loop, since it
 * overrides what the loop painted.
 */
#include "game/screens/UILMainMenuStageProgress.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <string>

namespace Dino {

namespace {

template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, size_t i) {
    // Null for a missing slot; the callers skip null, so a template may wire fewer nodes than
    // kNodes.
    return i < list.size() ? list[i].Get() : nullptr;
}

void Paint(Engine::Image* image, const std::vector<Engine::Color>& colors, size_t index) {
    if (image && index < colors.size()) image->color = colors[index];
}

void Paint(Engine::Text* text, const std::vector<Engine::Color>& colors, size_t index) {
    if (text && index < colors.size()) text->color = colors[index];
}

void Scale(Engine::GameObject* node, float s) {
    if (node) node->transform()->SetLocalScale(glm::vec3(s));
}

} // namespace

void UILMainMenuStageProgress::LoadStage(int stage) {
    // Stages count from 1; a lower value would give a negative position in the group.
    stage = std::max(stage, 1);
    // If kNodes were 5, stage 7 would give group 1, first label 6 and current index 1, the second
    // node.
    const int group = (stage - 1) / kNodes;
    const int first = group * kNodes + 1;
    const int current = (stage - 1) - kNodes * group;
    for (int j = 0; j < kNodes; ++j) {
        const size_t i = size_t(j);
        if (Engine::Text* label = At(txtStages, i)) label->SetText(std::to_string(first + j));
        // Colour 1 is for passed stages, 2 for the current one and 0 for those ahead.
        const size_t color = j < current ? 1 : (j == current ? 2 : 0);
        Paint(At(txtStages, i), cTexts, color);
        Paint(At(imgStages, i), cBgs, color);
        // Nodes that are not current are set back to 1, undoing the enlargement left by an earlier
        // call.
        Scale(At(goStages, i), j == current ? kCurrentScale : 1.0f);
    }
    // The last node of a group stays at its size even when current; otherwise it has its own
    // background (the group's goal).
    if (current == kNodes - 1)
        Scale(At(goStages, kNodes - 1), 1.0f);
    else
        Paint(At(imgStages, kNodes - 1), cBgs, 3);
}

} // namespace Dino
