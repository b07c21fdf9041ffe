#pragma once
// LBreakthrough: opened during a game when EXP crosses one or more level thresholds; offers to
// jump from the reached level to three levels further, for a rewarded ad or for gold. The
// callback gets true when the jump was bought, false when declined — exactly one answer per
// offer, even when the offer is updated while open. Pauses the game while shown.

#include "framework/ui/ZuLayer.h"
#include "game/play/GamePlayScreens.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>

namespace Dino {

class LBreakthrough : public ZuSdk::ZuLayer, public BreakthroughOffer {
public:
    Engine::Ref<Engine::Text> txtLevel;
    Engine::Ref<Engine::Text> txtGoldPrice;
    Engine::Ref<Engine::Image> imgShowcase; // the offered species on the popup's own card
    std::function<void(bool)> onCallback;
    int levelMax = 0; // the level offered
    double goldPrice = 0;
    int levelCur = 0; // the level reached
    Engine::Ref<Engine::Button> btOk;
    Engine::Ref<Engine::Button> btGold;
    Engine::Ref<Engine::Button> btClose;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("txtLevel", &LBreakthrough::txtLevel)
            .Field("txtGoldPrice", &LBreakthrough::txtGoldPrice)
            .Field("imgShowcase", &LBreakthrough::imgShowcase)
            .Field("levelMax", &LBreakthrough::levelMax)
            .Field("goldPrice", &LBreakthrough::goldPrice)
            .Field("levelCur", &LBreakthrough::levelCur)
            .Field("btOk", &LBreakthrough::btOk)
            .Field("btGold", &LBreakthrough::btGold)
            .Field("btClose", &LBreakthrough::btClose);
    }

    // Price GOLD_BREAKTHROUGH_RATE × levelMax; "LV.<cur>  ->  LV.<max>"; the offered species
    // on the showcase.
    void Init(int levelCur, int levelMax, std::function<void(bool)> callback) override;
    // A further level-up while the offer is open: new levels, price and showcase, the same
    // callback.
    void UpdateLevels(int levelCur, int levelMax) override;

    // Decline: interstitial "UI_LBreakthrough_BtNoThank"; close; callback(false).
    void BtCloseClickListener();
    // Rewarded ad; granted: close; callback(true).
    void BtOkClickListener();
    // Pays goldPrice when the player has it ("NOT ENOUGHT GOLD" otherwise); close; callback(true).
    void BtGoldClickListener();

    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;

private:
    // Hands the answer over once: a second press in the closing frames does nothing.
    void Answer(bool bought);
};

} // namespace Dino
