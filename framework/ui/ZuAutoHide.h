#pragma once
// ZuAutoHide: shows its object for `time` seconds, then hides it. With a canvasGroup it fades
// in over timeShow (when > 0) and out over timeHide before deactivating; without one it
// deactivates at once. Starts by itself when enabled unless isNeedActive (then call
// StartHide). All waits and fades run on scaled time; disabling cancels the fades.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/CanvasGroup.h"

namespace ZuSdk {

class ZuAutoHide : public Engine::Behaviour {
public:
    float time = 2; // seconds shown
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float timeShow = 0.2f;
    float timeHide = 0.2f;
    bool isNeedActive = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("time", &ZuAutoHide::time)
            .Field("canvasGroup", &ZuAutoHide::canvasGroup)
            .Field("timeShow", &ZuAutoHide::timeShow)
            .Field("timeHide", &ZuAutoHide::timeHide)
            .Field("isNeedActive", &ZuAutoHide::isNeedActive);
    }

    void StartHide();

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Sequence HideLater();
    void CancelFades();
    Engine::SequenceHandle hiding_;
};

} // namespace ZuSdk
