/*
 * Sizes one rect from the edge offsets of another. Awake takes the present offsets out of the
 * present size to get a base, and Change adds the current offsets back to it. Change also records
 * the offsets it applied, which Detect compares with the live ones to decide when to call it
 * again.
 */
#include "framework/ui/ZuFollowOffset.h"

#include "platform/engine/Log.h"

#include <string>

namespace ZuSdk {

void ZuFollowOffset::Awake() {
    Engine::RectTransform* follow = rectFollow.Get();
    const Engine::RectTransform* target = rectTarget.Get();
    if (!follow || !target) return;
    const glm::vec2 size = follow->rect().size();
    // A width of 200 with offsetMax.x -10 and offsetMin.x 30 gives a base of 180; Change then
    // returns 200, and 220 once offsetMin.x becomes 50.
    defaultSizeX = size.x - target->offsetMax().x - target->offsetMin().x;
    defaultSizeY = size.y - target->offsetMax().y - target->offsetMin().y;
    Change();
    // Stays false when either rect is absent, so OnEnable then starts no watch.
    awoken_ = true;
}

void ZuFollowOffset::OnEnable() {
    // Sequences end when the object is deactivated, so the watch starts again on every enable.
    if (awoken_ && autoDetect) StartSequence(Detect());
}

Engine::Sequence ZuFollowOffset::Detect() {
    for (;;) {
        // Both branches suspend, so the `continue` below for an absent target cannot spin within
        // one frame.
        if (secondDetect > 0) {
            co_await Engine::WaitSeconds{static_cast<float>(secondDetect)};
        } else {
            co_await Engine::NextFrame{};
        }
        const Engine::RectTransform* target = rectTarget.Get();
        if (!target) continue;
        const glm::vec2 dMax = target->offsetMax() - offsetMax;
        const glm::vec2 dMin = target->offsetMin() - offsetMin;
        // Squared lengths are compared, so shifts shorter than about 0.00001 units are ignored.
        if (glm::dot(dMax, dMax) >= 1e-10f || glm::dot(dMin, dMin) >= 1e-10f) Change();
    }
}

void ZuFollowOffset::Change() {
    Engine::RectTransform* follow = rectFollow.Get();
    const Engine::RectTransform* target = rectTarget.Get();
    if (!follow || !target) return;
    offsetMax = target->offsetMax();
    offsetMin = target->offsetMin();
    const float newSizeX = offsetMin.x + defaultSizeX + offsetMax.x;
    const float newSizeY = offsetMin.y + defaultSizeY + offsetMax.y;
    follow->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, newSizeX);
    follow->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, newSizeY);
    Engine::Log::Debug("Change");
    Engine::Log::Debug("defaultSizeX: " + std::to_string(defaultSizeX));
    Engine::Log::Debug("defaultSizeY: " + std::to_string(defaultSizeY));
    Engine::Log::Debug("newSizeX: " + std::to_string(newSizeX));
    Engine::Log::Debug("newSizeY: " + std::to_string(newSizeY));
}

} // namespace ZuSdk
