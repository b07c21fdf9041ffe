#pragma once
// LDeveloper: the developer panel, shown over everything (Top) from start-up in developer mode
// only. Its one button hides or shows the menu's and the HUD's controls, the gold counter and
// the pad's drag hint, for clean screen recordings; hidden elements go to alpha 0 and still
// take presses. The switch is DeveloperUi::isHide (it outlives this layer, and the menu, the
// HUD and the counter apply it again whenever they are shown). The panel's own button never hides: its icon tells which
// way the next press goes.

#include "framework/ui/ZuLayer.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace Dino {

class LDeveloper : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::Button> btHide;
    Engine::Ref<Engine::GameObject> goShownIcon;  // shown while the UI shows
    Engine::Ref<Engine::GameObject> goHiddenIcon; // shown while the UI is hidden

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("btHide", &LDeveloper::btHide)
            .Field("goShownIcon", &LDeveloper::goShownIcon)
            .Field("goHiddenIcon", &LDeveloper::goHiddenIcon);
    }

    // Flips DeveloperUi::isHide and applies it.
    void BtHideClickListener();
    // The switch on the shown menu, the HUD and the arena's touch pad.
    void ShowHideUI();

    void StartLayer() override;
    void ShowLayer() override;

private:
    void LoadIcon();
};

} // namespace Dino
