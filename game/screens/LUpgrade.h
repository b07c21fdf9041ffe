#pragma once
// LUpgrade: the character screen opened from the main menu. It pages through every character
// (1001…1011, then 2001…2011, wrapping both ways), shows the one chosen on the preview stage
// (grey while locked), unlocks a locked one for a rewarded ad and upgrades an owned one a
// level for gold or for a rewarded ad.
//
// Each visit starts with `isRewarded` false; once a rewarded ad was granted, Back, Next and
// Close request no interstitial for the rest of that visit. `idChar` outlives the visit (the
// layer is cached), so the next visit opens on the character last shown.
//
//   ShowLayer  → isRewarded = false, idChar = 1001 if none yet, LoadTotal(), LoadChar()
//   HideLayer  → the stage gives its model back (at most one model is ever borrowed)

#include "framework/ui/ZuLayer.h"
#include "game/screens/UIStageView.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string_view>

namespace Dino {

struct DataCharactor;

class LUpgrade : public ZuSdk::ZuLayer {
public:
    static constexpr int kFirstChar = 1001; // shown when none was chosen yet

    Engine::Ref<Engine::Text> txtBonusExpTotal;
    Engine::Ref<Engine::Text> txtBonusExp;
    Engine::Ref<Engine::Text> txtLevel;
    Engine::Ref<Engine::Text> txtBonusLevel;
    Engine::Ref<Engine::Text> txtUpgradeGold;
    Engine::Ref<Engine::GameObject> goBtUnlockAds;
    Engine::Ref<Engine::GameObject> goBtUpgradeAds;
    Engine::Ref<Engine::GameObject> goBtUpgradeGold;
    Engine::Ref<Engine::GameObject> goBtNext;
    Engine::Ref<Engine::GameObject> goBtBack;
    int idChar = 0;    // character shown; below 1000: none chosen yet
    int nextLevel = 0; // level the upgrade buttons buy; 0 when there is none to buy
    double goldPrice = 0;
    bool isRewarded = false; // a rewarded ad was granted during this visit
    // Presentation only.
    Engine::Ref<UIStageView> stageView;           // the character's model on the preview stage
    Engine::Ref<Engine::Text> txtName;            // the character's name
    Engine::Ref<Engine::Image> imgProgress;       // filled: unlock progress, or level of levelMax
    Engine::Ref<Engine::GameObject> goBonusLevel; // the next level's gain, shown with the upgrade buttons
    Engine::Ref<Engine::GameObject> goMaxed;      // shown instead of the upgrade buttons at the top level
    Engine::Ref<Engine::Button> btClose;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("txtBonusExpTotal", &LUpgrade::txtBonusExpTotal)
            .Field("txtBonusExp", &LUpgrade::txtBonusExp)
            .Field("txtLevel", &LUpgrade::txtLevel)
            .Field("txtBonusLevel", &LUpgrade::txtBonusLevel)
            .Field("txtUpgradeGold", &LUpgrade::txtUpgradeGold)
            .Field("goBtUnlockAds", &LUpgrade::goBtUnlockAds)
            .Field("goBtUpgradeAds", &LUpgrade::goBtUpgradeAds)
            .Field("goBtUpgradeGold", &LUpgrade::goBtUpgradeGold)
            .Field("goBtNext", &LUpgrade::goBtNext)
            .Field("goBtBack", &LUpgrade::goBtBack)
            .Field("idChar", &LUpgrade::idChar)
            .Field("nextLevel", &LUpgrade::nextLevel)
            .Field("goldPrice", &LUpgrade::goldPrice)
            .Field("isRewarded", &LUpgrade::isRewarded)
            .Field("stageView", &LUpgrade::stageView)
            .Field("txtName", &LUpgrade::txtName)
            .Field("imgProgress", &LUpgrade::imgProgress)
            .Field("goBonusLevel", &LUpgrade::goBonusLevel)
            .Field("goMaxed", &LUpgrade::goMaxed)
            .Field("btClose", &LUpgrade::btClose);
    }

    // "Total: +" + the EXP bonus of every owned character ("F0") + "% EXP".
    void LoadTotal();
    // Fills the screen from the row and the save entry of `idChar`: locked ("UNLOCK 40%", grey,
    // the unlock button), upgradable ("LV.3  >>>  LV.4", price, both upgrade buttons) or at its
    // top level ("LEVEL MAX", no upgrade button).
    void LoadChar();

    // Rewarded "LUpgrade_BtUnlockAd"; granted: the character is unlocked (level 1).
    void BtUnlockAdClickListener();
    // Rewarded "LUpgrade_BtUpgradeAd"; granted: one level up.
    void BtUpgradeAdClickListener();
    // One level up for `goldPrice` gold; "NOT ENOUGHT GOLD" when short.
    void BtUpgradeGoldClickListener();
    // The previous character (2011 before 1001, 1011 before 2001).
    void BtBackClickListener();
    // The next character (2001 after 1011, 1001 after 2011).
    void BtNextClickListener();
    void BtCloseClickListener();

    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;

private:
    // The row of `id` in the tuning tables, or nullptr.
    static const DataCharactor* Row(int id);
    // The interstitial of a paging or closing button, unless an ad was granted this visit.
    void RequestInterstitial(std::string_view placement) const;
    // After a granted ad: the rest of this visit asks for no interstitial; the screen refills.
    void OnRewardGranted();
    void ShowStage(int id, bool gray);
};

} // namespace Dino
