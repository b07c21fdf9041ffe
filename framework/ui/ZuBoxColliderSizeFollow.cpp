/*
 * Copies a rectangle's size onto whichever box colliders are set, either on a direct call to
 * Change or twice from Start.
 */
#include "framework/ui/ZuBoxColliderSizeFollow.h"

namespace ZuSdk {

void ZuBoxColliderSizeFollow::Start() {
    if (!autoDetect) return;
    Change();
    StartSequence(ChangeLater());
}

Engine::Sequence ZuBoxColliderSizeFollow::ChangeLater() {
    if (secondDelay > 0) {
        co_await Engine::WaitSeconds{secondDelay};
    } else {
        co_await Engine::EndOfFrame{};
    }
    // Layout can still resize the target after Start, so the size is read a second time.
    Change();
}

void ZuBoxColliderSizeFollow::Change() {
    const Engine::RectTransform* target = rectTarget.Get();
    if (!target) return;
    const glm::vec2 size = target->rect().size();
    if (Engine::BoxCollider* box = boxCollider.Get()) box->size = {size.x, size.y, 1};
    if (Engine::BoxCollider2D* box = boxCollider2d.Get()) box->size = size;
}

} // namespace ZuSdk
