/*
 * Fades a canvas group in, waits, fades it out and then deactivates the object. StartHide starts
 * the fade-in tween and the HideLater sequence side by side; HideLater owns the fade-out, and
 * hiding_ tracks the wait.
 */
#include "framework/ui/ZuAutoHide.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace ZuSdk {

void ZuAutoHide::OnEnable() {
    if (!isNeedActive) StartHide();
}

void ZuAutoHide::OnDisable() { CancelFades(); }

void ZuAutoHide::CancelFades() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::Tween::Cancel(group);
    Engine::Tween::Cancel(static_cast<Engine::Object*>(this));
}

void ZuAutoHide::StartHide() {
    CancelFades();
    // Drops an earlier wait, so a repeated StartHide counts the full time again.
    if (hiding_) StopSequence(hiding_);
    if (Engine::CanvasGroup* group = canvasGroup.Get(); group && timeShow > 0) {
        group->alpha = 0;
        Engine::Ref<Engine::CanvasGroup> ref(group);
        Engine::Tween::Alpha(group, 1, timeShow).OnComplete([ref] {
            if (Engine::CanvasGroup* g = ref.Get()) g->alpha = 1;
        });
    }
    hiding_ = StartSequence(HideLater());
}

Engine::Sequence ZuAutoHide::HideLater() {
    co_await Engine::NextFrame{};
    co_await Engine::WaitSeconds{time};
    hiding_ = {};
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        gameObject()->SetActive(false);
        co_return;
    }
    // With timeShow 3 and time 2 the fade-in is still running here; cancelling it keeps two tweens
    // from writing alpha at once.
    Engine::Tween::Cancel(group);
    Engine::Ref<Engine::CanvasGroup> ref(group);
    Engine::Ref<Engine::GameObject> self(gameObject());
    Engine::Tween::Alpha(group, 0, timeHide).SetLink(this).OnComplete([ref, self] {
        if (Engine::CanvasGroup* g = ref.Get()) g->alpha = 0;
        if (Engine::GameObject* go = self.Get()) go->SetActive(false);
    });
}

} // namespace ZuSdk
