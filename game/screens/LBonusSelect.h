#pragma once
// LBonusSelect: offers one bonus during a game (a touched pickup, or the in-game offer after a
// kill) for a rewarded ad. The callback gets true when bought, false when declined; the caller
// applies or re-offers the bonus. Pauses the game while shown.

#include "game/data/GamePlayRows.h"
#include "framework/ui/ZuLayer.h"
#include "game/play/GamePlayScreens.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>

namespace Dino {

class LBonusSelect : public ZuSdk::ZuLayer, public BonusSelectOffer {
public:
    Engine::Ref<Engine::Image> imgBonus;
    Engine::Ref<Engine::Text> txtDesc;
    DataBonusRate dataBonus;
    std::function<void(bool)> onCallback;
    Engine::Ref<Engine::Button> btOk;
    Engine::Ref<Engine::Button> btClose;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("imgBonus", &LBonusSelect::imgBonus)
            .Field("txtDesc", &LBonusSelect::txtDesc)
            .Field("btOk", &LBonusSelect::btOk)
            .Field("btClose", &LBonusSelect::btClose);
    }

    void Init(const DataBonusRate& dataBonus, std::function<void(bool)> callback) override;

    // Rewarded ad "UI_LBonusSelect_BtOk"; granted: close; callback(true).
    void BtOkClickListener();
    // Interstitial "UI_LBonusSelect_BtNoThank"; close; callback(false).
    void BtCloseClickListener();

    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;

private:
    void Answer(bool bought);
};

} // namespace Dino
