/*
 * Runs the wait as a sequence that OnDisable can stop through waiting_.
 */
#include "framework/ui/ZuAutoHideObject.h"

#include "platform/engine/GameObject.h"

namespace ZuSdk {

void ZuAutoHideObject::OnEnable() { waiting_ = StartSequence(HideLater()); }

void ZuAutoHideObject::OnDisable() {
    if (waiting_) StopSequence(waiting_);
    waiting_ = {};
}

Engine::Sequence ZuAutoHideObject::HideLater() {
    co_await Engine::NextFrame{};
    co_await Engine::WaitSeconds{timeHide};
    // Cleared before deactivating, so the resulting OnDisable does not stop this sequence.
    waiting_ = {};
    gameObject()->SetActive(false);
}

} // namespace ZuSdk
