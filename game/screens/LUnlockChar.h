#pragma once
// LUnlockChar: opened during a game when eating a special-look enemy advances a character's
// unlock progress. Shows the character, its EXP bonus and the progress (filled in over 0.5 s
// of real time), and offers to finish the unlock for a rewarded ad. Pauses the game while
// shown.

#include "game/data/GamePlayRows.h"
#include "framework/ui/ZuLayer.h"
#include "game/play/GamePlayScreens.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Dino {

class LUnlockChar : public ZuSdk::ZuLayer, public UnlockCharView {
public:
    Engine::Ref<Engine::Text> txtBonusExp;
    Engine::Ref<Engine::Text> txtPercent;
    Engine::Ref<Engine::Image> imgChar;
    Engine::Ref<Engine::Image> imgCharBlack; // filled over the character: the unlock fraction
    Engine::Ref<Engine::GameObject> goBtUnlockAds;
    Engine::Ref<Engine::GameObject> goBtUnlockNomal;
    Engine::Ref<Engine::GameObject> goBtNoThank;
    int idChar = 0;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("txtBonusExp", &LUnlockChar::txtBonusExp)
            .Field("txtPercent", &LUnlockChar::txtPercent)
            .Field("imgChar", &LUnlockChar::imgChar)
            .Field("imgCharBlack", &LUnlockChar::imgCharBlack)
            .Field("goBtUnlockAds", &LUnlockChar::goBtUnlockAds)
            .Field("goBtUnlockNomal", &LUnlockChar::goBtUnlockNomal)
            .Field("goBtNoThank", &LUnlockChar::goBtNoThank)
            .Field("idChar", &LUnlockChar::idChar);
    }

    // Called right after skinData.percentPer was added to the character's progress.
    void LoadChar(int idChar, const DataCharactor& skinData) override;

    // Rewarded ad; granted: completes the unlock, the running game takes the bonus, close.
    void BtUnlockAdClickListener();
    // Shown at 100 %: interstitial, the running game takes the bonus, close.
    void BtUnlockClickListener();
    // Interstitial "UI_LUnlockChar_BtNoThank"; close.
    void BtCloseClickListener();

    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;

private:
    Engine::TweenHandle fill_;
};

} // namespace Dino
