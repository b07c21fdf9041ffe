/*
 * Pointer events are turned into local positions and fed to PressAt, DragTo and Release.
 * `isCallback` is the latch between them: a press clears it, the first gesture raised sets it, and
 * later drags and the release are then ignored.
 */
#include "framework/ui/ZuHandAction.h"

#include "framework/ui/ZuLayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WallClock.h"

namespace ZuSdk {

glm::vec3 ZuHandAction::LocalPointer(const Engine::PointerEventData& e) const {
    const ZuLayerController* controller = ZuLayerController::Instance();
    const glm::vec3 world = controller ? controller->GetMousePoint() : glm::vec3(e.position, 0);
    return transform()->InverseTransformPoint(world);
}

void ZuHandAction::PressAt(const glm::vec3& local) {
    posDown = local;
    timeDown = Engine::WallClock::NowUnixMs();
    isCallback = false;
}

void ZuHandAction::DragTo(const glm::vec3& local) {
    if (isCallback) return;
    // Measured from the press point, not the last event, so a slow drag still adds up.
    const float dx = local.x - posDown.x;
    const float dy = local.y - posDown.y;
    // With maxRange 50, dx = -60 raises Back even if dy is 80, while exactly -50 raises nothing.
    if (allowNextBack && dx < -maxRange) {
        Raise(HandAction::Back);
    } else if (allowNextBack && dx > maxRange) {
        Raise(HandAction::Next);
    } else if (allowUpDown && dy < -maxRange) {
        Raise(HandAction::Down);
    } else if (allowUpDown && dy > maxRange) {
        Raise(HandAction::Up);
    }
}

void ZuHandAction::Release() {
    if (isCallback) return;
    // In float, as maxTimeClick is: a press of exactly 0.3 s is then not under 0.3f.
    const float held = static_cast<float>(Engine::WallClock::NowUnixMs() - timeDown) / 1000.0f;
    // A longer hold without a swipe ends with no callback.
    if (held < maxTimeClick) Raise(HandAction::Click);
}

void ZuHandAction::Raise(HandAction action) {
    handAction = action;
    // Both fields are set before the callbacks run, so listeners can read handAction.
    isCallback = true;
    OnHandActionCallback.Invoke();
}

void ZuHandAction::OnPointerDown(Engine::PointerEventData& e) { PressAt(LocalPointer(e)); }
void ZuHandAction::OnDrag(Engine::PointerEventData& e) { DragTo(LocalPointer(e)); }
void ZuHandAction::OnPointerUp(Engine::PointerEventData&) { Release(); }

} // namespace ZuSdk
