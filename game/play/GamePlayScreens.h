#pragma once
// What the gameplay controller needs from the screens. The screens (game/screens) sit above
// game play, so the controller talks to them through these interfaces: each layer class
// derives from ZuSdk::ZuLayer and from its interface here, and the controller finds it with
// ZuLayerController::ShowLayer(name) / GetLayer<Interface>() and a dynamic_cast.
//
//   LGamePlay            : GamePlayHud          (the HUD)
//   UILGamePlayBonusItem : GamePlayBonusAd      (one offered-bonus button of the HUD)
//   LGameOver            : GameOverOffer
//   LBreakthrough        : BreakthroughOffer
//   LUnlockChar          : UnlockCharView
//   LBonusSelect         : BonusSelectOffer
//   LGoodJob             : GoodJobView
//   LPopupRate           : RatePopupView
//   LOfflineReward       : OfflineRewardView
//
// Every answer callback is called at most once per Init.

#include "game/data/BonusType.h"
#include "game/data/FrenzyType.h"
#include "game/data/GamePlayRows.h"

#include <functional>
#include <optional>

namespace Dino {

class GamePlayBonusAd {
public:
    virtual ~GamePlayBonusAd() = default;
    // The row the button offers; nullopt once it was hidden.
    virtual std::optional<DataBonusRate> OfferedBonus() const = 0;
};

class GamePlayHud {
public:
    virtual ~GamePlayHud() = default;
    virtual void UpdateExp(double exp) = 0;
    virtual void UpdateExpProgress(float progress) = 0;
    virtual void UpdateLevel(int level) = 0;
    virtual void UpdateExpBonus(float bonus) = 0;
    virtual void StreakShow(int streakCount) = 0;
    virtual void StreakUpdate(float precent) = 0;
    virtual void StreakHide(float alpha) = 0;
    virtual void StreakClear() = 0;
    // A kind outside the banner's titles shows the banner without a title.
    virtual void FreenzyShow(FrenzyType frenzyType) = 0;
    virtual void AttackedShow() = 0;
    virtual void BonusShow(BonusType bonusType) = 0;
    virtual void BonusUpdate(float precent) = 0;
    virtual void BonusClear() = 0;
    virtual void ShowLevelUpAd(int levelUp) = 0;
    virtual void HideLevelUpAd() = 0;
    virtual void AddBonusAd(const DataBonusRate& dBonus) = 0;
    virtual void ClearBonusAd(bool clearAll) = 0;
    // The first shown offered-bonus button in list order, or nullptr.
    virtual GamePlayBonusAd* GetBonusAdsUI() = 0;
    // Withdraws that button, hidden already or not: it goes to the end of the offer list and
    // the front of the display order. Null or a button of another HUD: nothing.
    virtual void RemoveBonusAd(GamePlayBonusAd* ui) = 0;
};

class GameOverOffer {
public:
    virtual ~GameOverOffer() = default;
    // answer(true): revive; answer(false): the game ends.
    virtual void Init(int level, int reviveCount, double totalKill, std::function<void(bool)> answer) = 0;
};

class BreakthroughOffer {
public:
    virtual ~BreakthroughOffer() = default;
    // answer(true): jump to levelMax; answer(false): stay at levelCur.
    virtual void Init(int levelCur, int levelMax, std::function<void(bool)> answer) = 0;
    // A further level-up while the offer is open: new levels, same pending answer.
    virtual void UpdateLevels(int levelCur, int levelMax) = 0;
};

class UnlockCharView {
public:
    virtual ~UnlockCharView() = default;
    virtual void LoadChar(int idChar, const DataCharactor& skinData) = 0;
};

class BonusSelectOffer {
public:
    virtual ~BonusSelectOffer() = default;
    // answer(true): the ad was watched and the bonus is granted.
    virtual void Init(const DataBonusRate& dataBonus, std::function<void(bool)> answer) = 0;
};

class GoodJobView {
public:
    virtual ~GoodJobView() = default;
    virtual void Init(int levelMax, int streakCountMax) = 0;
};

class RatePopupView {
public:
    virtual ~RatePopupView() = default;
    // Called once when the rating popup is done (answered or closed).
    virtual void SetDoneCallback(std::function<void()> doneCallback) = 0;
};

class OfflineRewardView {
public:
    virtual ~OfflineRewardView() = default;
    virtual void Init(float second) = 0;
};

} // namespace Dino
