#pragma once
// LMoneyBar: the permanent gold counter, opened once with the main menu and never closed. It
// shows the stored gold and follows every change of it (GameEvent::GoldChanged, raised by
// DatabaseController::UpdateGold) while it is shown; hidden or destroyed, it listens no more.
// It lies in the Top stack, above every screen, and takes no input.
//
// The counter belongs to the menus and the results: while the arena's HUD is up (a game and
// the popups over it: the spin, the level start, the revive offer, …) the counter fades out,
// the HUD's top bar showing what matters there, and it fades back once the HUD has closed.
// It stays shown and listening meanwhile, so it reads the right total when it comes back, and
// it always shows while a reward's coins fly to it. The developer panel's hide switch
// (DeveloperUi) hides it with the rest of the UI, at once.

#include "framework/ui/ZuLayer.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Dino {

class LMoneyBar : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::Text> txtGold;
    Engine::Ref<Engine::CanvasGroup> groupBar; // what steps aside for the HUD
    float fadeSeconds = 0.2f;                  // real time, to fade out or back

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("txtGold", &LMoneyBar::txtGold)
            .Field("groupBar", &LMoneyBar::groupBar)
            .Field("fadeSeconds", &LMoneyBar::fadeSeconds);
    }

    // "F0" of `gold`.
    void ShowGold(double gold);
    // Whether the counter should be seen now: not while the HUD is up, unless coins fly to it;
    // never while the developer's hide switch is on.
    static bool Wanted();
    // Takes the wanted opacity at once, without the fade.
    void SnapToWanted();
    // The counter's opacity now (1 seen, 0 stepped aside).
    float Alpha() const { return groupBar ? groupBar->alpha : 1.0f; }

    void ShowLayer() override;
    void HideLayer() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StopListening();

    int goldListener_ = 0;
};

} // namespace Dino
