#pragma once
// LGamePlay: the HUD over the arena while a game runs. Passive: the gameplay controller pushes
// every number into it. Its own actions are the pause toggle, the level-up-by-ad button and
// the offered-bonus buttons (UILGamePlayBonusItem), each bought with a rewarded ad.
//
// Offered-bonus list: `uiBonusAds` is ordered, and every move in the list is mirrored in the
// display order — a button moved to the end of the list becomes the first sibling. So with
// every button in use, a new offer reuses the button that has been offered longest.

#include "game/data/BonusType.h"
#include "game/data/FrenzyType.h"
#include "game/data/GamePlayRows.h"
#include "game/play/GamePlayScreens.h"
#include "game/screens/UILGamePlayBonusItem.h"
#include "framework/ui/ZuLayer.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Dino {

class LGamePlay : public ZuSdk::ZuLayer, public GamePlayHud {
public:
    Engine::Ref<Engine::Image> imgLevelCur;
    Engine::Ref<Engine::Image> imgLevelNext;
    Engine::Ref<Engine::Image> imgLevelProgress; // filled, 0..1
    Engine::Ref<Engine::Text> txtExp;
    Engine::Ref<Engine::Text> txtExpBonus;
    Engine::Ref<Engine::CanvasGroup> canvasStreak;
    Engine::Ref<Engine::GameObject> goStreak;
    Engine::Ref<Engine::Image> imgStreakProgress;
    Engine::Ref<Engine::Text> txtStreakX;
    Engine::Ref<Engine::GameObject> goFrenzyWarning;
    Engine::Ref<Engine::GameObject> goAttacked;
    std::vector<Engine::Ref<Engine::GameObject>> goFrenzyWarningTitles; // index = FrenzyType − 1
    Engine::Ref<Engine::GameObject> goBonus;
    Engine::Ref<Engine::GameObject> goBonusX2;
    Engine::Ref<Engine::Image> imgBonus;
    Engine::Ref<Engine::Image> imgBonusProgress;
    Engine::Ref<Engine::GameObject> goLevelUp;
    Engine::Ref<Engine::Image> imgIconLevelUp;
    Engine::Ref<Engine::Text> txtLevelUp;
    std::vector<Engine::Ref<UILGamePlayBonusItem>> uiBonusAds; // order is significant
    std::vector<Engine::Ref<Engine::GameObject>> goUIs;        // what the developer panel hides
    int levelUpAds = 0;
    bool isPause = false;
    // Hearts and kills of this game.
    std::vector<Engine::Ref<Engine::Image>> imgHearts; // one per heart, left to right
    std::string sprHeart = "UI/Heart";
    std::string sprHeartEmpty = "UI/HeartEmpty";
    Engine::Ref<Engine::Text> txtKill;
    Engine::Ref<Engine::Text> txtLevel;       // "LV." + the player's level
    Engine::Ref<Engine::GameObject> goPaused; // shown while the pause toggle holds the game
    // Buttons bound by StartLayer.
    Engine::Ref<Engine::Button> btSetting;
    Engine::Ref<Engine::Button> btLevelUpAd;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("imgLevelCur", &LGamePlay::imgLevelCur)
            .Field("imgLevelNext", &LGamePlay::imgLevelNext)
            .Field("imgLevelProgress", &LGamePlay::imgLevelProgress)
            .Field("txtExp", &LGamePlay::txtExp)
            .Field("txtExpBonus", &LGamePlay::txtExpBonus)
            .Field("canvasStreak", &LGamePlay::canvasStreak)
            .Field("goStreak", &LGamePlay::goStreak)
            .Field("imgStreakProgress", &LGamePlay::imgStreakProgress)
            .Field("txtStreakX", &LGamePlay::txtStreakX)
            .Field("goFrenzyWarning", &LGamePlay::goFrenzyWarning)
            .Field("goAttacked", &LGamePlay::goAttacked)
            .Field("goFrenzyWarningTitles", &LGamePlay::goFrenzyWarningTitles)
            .Field("goBonus", &LGamePlay::goBonus)
            .Field("goBonusX2", &LGamePlay::goBonusX2)
            .Field("imgBonus", &LGamePlay::imgBonus)
            .Field("imgBonusProgress", &LGamePlay::imgBonusProgress)
            .Field("goLevelUp", &LGamePlay::goLevelUp)
            .Field("imgIconLevelUp", &LGamePlay::imgIconLevelUp)
            .Field("txtLevelUp", &LGamePlay::txtLevelUp)
            .Field("uiBonusAds", &LGamePlay::uiBonusAds)
            .Field("goUIs", &LGamePlay::goUIs)
            .Field("levelUpAds", &LGamePlay::levelUpAds)
            .Field("isPause", &LGamePlay::isPause)
            .Field("imgHearts", &LGamePlay::imgHearts)
            .Field("sprHeart", &LGamePlay::sprHeart)
            .Field("sprHeartEmpty", &LGamePlay::sprHeartEmpty)
            .Field("txtKill", &LGamePlay::txtKill)
            .Field("txtLevel", &LGamePlay::txtLevel)
            .Field("goPaused", &LGamePlay::goPaused)
            .Field("btSetting", &LGamePlay::btSetting)
            .Field("btLevelUpAd", &LGamePlay::btLevelUpAd);
    }

    // --- pushed by the gameplay controller ---
    // Below 10000 the whole number with "." between thousands, then a short form ("12.5K").
    void UpdateExp(double exp) override;
    // "+35%" (rounded, no decimals); empty for 0 and below.
    void UpdateExpBonus(float bonus) override;
    void UpdateExpProgress(float progress) override;
    // Icons of the species of `level` and of `level` + 1, and the level label.
    void UpdateLevel(int level) override;
    // Hearts left of `heartMax`: the first `heart` images full, the others empty, images past
    // `heartMax` hidden; a heart just lost pops.
    void UpdateHeart(int heart, int heartMax);
    // Kills of this game.
    void UpdateKill(double totalKill);
    // Hearts and kills follow the player's dinosaur and the controller by themselves: read
    // every frame, redrawn only on change.
    void LateUpdate() override;
    // A kill raised the streak to 3 or more. Hidden block: the text changes at once; visible:
    // a 0.2 s pulse up, the new count at its peak, 0.3 s back.
    void StreakShow(int streakCount) override;
    void StreakUpdate(float precent) override;
    void StreakHide(float alpha) override;
    void StreakClear() override;
    // Shows the frenzy banner with the title of `frenzyType`; a kind without a title shows the
    // banner alone.
    void FreenzyShow(FrenzyType frenzyType) override;
    // Restarts the hit flash.
    void AttackedShow() override;
    void BonusShow(BonusType bonusType) override;
    void BonusUpdate(float precent) override;
    void BonusClear() override;
    void ShowLevelUpAd(int levelUp) override;
    void HideLevelUpAd() override;
    // One offer per bonus type; with every button in use, the longest-offered one is reused.
    void AddBonusAd(const DataBonusRate& dBonus) override;
    // Moves the button to the end of the list and the front of the display, then hides it;
    // a button already free (or not one of this HUD's): nothing.
    void RemoveBonusAd(GamePlayBonusAd* ui) override;
    // clearAll: every offer, order kept; otherwise only timed offers (time > 0), each moved to
    // the end of the list and the front of the display.
    void ClearBonusAd(bool clearAll) override;
    // The first button in list order that is in use; nullptr when none.
    UILGamePlayBonusItem* GetBonusAdsUI() override;
    // Alpha 0 on every goUIs element when `hidden`, else 1 (adds the group where missing).
    void ShowHideUI(bool hidden);

    // --- buttons ---
    // Pause toggle: flips isPause and pauses or resumes the game; opens nothing.
    void BtSettingClickListener();
    // Rewarded ad "UI_LGamePlay_BtLevelUpAds"; granted: the controller jumps to levelUpAds.
    void BtLevelUpAdClickListener();

    // --- layer hooks ---
    void StartLayer() override;
    void ShowLayer() override;
    void HideLayer() override;

private:
    // Moves a button of uiBonusAds to the end of the list and the front of the display order;
    // false (nothing moved) for a button not in the list.
    bool MoveToBackOfList(UILGamePlayBonusItem* ui);
    Engine::TweenHandle streakPulse_;
    int heartShown_ = -1;
    double killShown_ = -1;
};

} // namespace Dino
