/*
 * Runs the delayed action as a sequence, with pending_ as the handle to cancel it.
 */
#include "framework/ui/ZuAutoAction.h"

#include "platform/engine/GameObject.h"

namespace ZuSdk {

void ZuAutoAction::OnEnable() {
    // Written as a negation so that a NaN countdown also returns here.
    if (!(countdown > 0)) return;
    if (ZuCountDownLite* label = zuCountDown.Get()) {
        label->SetSeconds(countdown);
        label->StartCountDown();
    }
    pending_ = StartSequence(Run());
}

void ZuAutoAction::OnDisable() {
    if (pending_) StopSequence(pending_);
    pending_ = {};
}

Engine::Sequence ZuAutoAction::Run() {
    co_await Engine::WaitSeconds{countdown};
    // Cleared first, so an OnDisable caused by the steps below does not stop this running
    // sequence.
    pending_ = {};
    if (Engine::Button* button = btAction.Get()) button->onClick.Invoke();
    actionCallback.Invoke();
    if (autoHide) gameObject()->SetActive(false);
}

} // namespace ZuSdk
