#pragma once
// LMoneyBar: the permanent gold counter, opened once with the main menu and never closed. It
// shows the stored gold and follows every change of it (GameEvent::GoldChanged, raised by
// DatabaseController::UpdateGold) while it is shown; hidden or destroyed, it listens no more.
// It lies in the Top stack, above every screen, and takes no input.
//
// Layout contract with LMoney: the coin icon `Bar/Icon` is anchored to the top centre at the
// same anchored position as LMoney's landing point, so coins land on it at every screen shape.

#include "framework/ui/ZuLayer.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace Dino {

class LMoneyBar : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::Text> txtGold;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("txtGold", &LMoneyBar::txtGold);
    }

    // "F0" of `gold`.
    void ShowGold(double gold);

    void ShowLayer() override;
    void HideLayer() override;
    void OnDestroy() override;

private:
    void StopListening();

    int goldListener_ = 0;
};

} // namespace Dino
