#pragma once
// ZuAutoAction: `countdown` seconds (scaled time) after it is enabled, presses btAction (its
// click listeners run even when it is not interactable, as a script would), raises
// actionCallback and, with autoHide, deactivates its object. A zuCountDown label, when set,
// counts the same seconds down. Disabling cancels the pending action; 0 or less does nothing.

#include "framework/ui/ZuCountDownLite.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"

namespace ZuSdk {

class ZuAutoAction : public Engine::Behaviour {
public:
    float countdown = 3; // seconds
    bool autoHide = false;
    Engine::Ref<ZuCountDownLite> zuCountDown;
    Engine::Ref<Engine::Button> btAction;
    Engine::UiEvent<> actionCallback;

    template <class B>
    static void Reflect(B& b) {
        b.Field("countdown", &ZuAutoAction::countdown)
            .Field("autoHide", &ZuAutoAction::autoHide)
            .Field("zuCountDown", &ZuAutoAction::zuCountDown)
            .Field("btAction", &ZuAutoAction::btAction);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Sequence Run();
    Engine::SequenceHandle pending_;
};

} // namespace ZuSdk
