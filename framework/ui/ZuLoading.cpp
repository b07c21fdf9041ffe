/*
 * Switches the overlay's object on and off around two pieces of running work, an optional timed
 * hide and a looping spinner tween. Showing and hiding both stop the old timer first, so a timer
 * left from an earlier show cannot close a later one. The timed path ends in the same hide and
 * then runs the caller's callback.
 */
#include "framework/ui/ZuLoading.h"

#include "framework/ui/ZuLayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace ZuSdk {

void ZuLoading::ShowLoading(bool autoHide, std::function<void()> actionAutoHide) {
    actionCallback = std::move(actionAutoHide);
    StopAllSequences();
    gameObject()->SetActive(true);
    Spin(true);
    if (autoHide) StartSequence(AutoHide());
}

void ZuLoading::HideLoading() {
    StopAllSequences();
    Spin(false);
    gameObject()->SetActive(false);
}

void ZuLoading::Spin(bool on) {
    // Ends the previous spin first; without this, a repeated show would stack another endless
    // tween on the spinner.
    Engine::Tween::Cancel(static_cast<Engine::Object*>(this));
    Engine::Transform* t = spinner.Get();
    if (!on || !t) return;
    // The tween holds a handle instead of the raw pointer, so its updates skip a spinner destroyed
    // meanwhile.
    Engine::Ref<Engine::Transform> target(t);
    Engine::Tween::Value(0.0f, -360.0f, 1.0f,
                         [target](float angle) {
                             if (Engine::Transform* s = target.Get()) s->SetLocalEulerAngles({0, 0, angle});
                         })
        .SetLoopRepeat(-1)
        .SetIgnoreTimeScale()
        .SetLink(this);
}

Engine::Sequence ZuLoading::AutoHide() {
    co_await Engine::WaitRealSeconds{kAutoHideSeconds};
    // The callback may show the overlay again, which replaces actionCallback.
    std::function<void()> callback = actionCallback;
    if (ZuLayerController* controller = ZuLayerController::Instance(); controller && controller->layerLoading)
        controller->HideLoading();
    else
        HideLoading();
    if (callback) callback();
}

} // namespace ZuSdk
