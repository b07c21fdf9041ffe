#pragma once
// The game's names shared with data outside the code: trigger tags (authored in templates and
// scenes), layer names (template paths under "UI/Layers", logs, the automation driver), the ad
// placements of game play and of the screens (remote block lists, analytics) and the game's
// setting keys (stored on the device). The strings never change: stored and remote data use
// them.

#include <string_view>

namespace Dino {

namespace Tags {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view Boss = "Boss";
inline constexpr std::string_view Bonus = "Bonus";
inline constexpr std::string_view Exp = "EXP";
} // namespace Tags

namespace Layers {
inline constexpr std::string_view MainMenu = "LMainMenu";
inline constexpr std::string_view MoneyBar = "LMoneyBar";
inline constexpr std::string_view Money = "LMoney";
inline constexpr std::string_view Rank = "LRank";
inline constexpr std::string_view Kill = "LKill";
inline constexpr std::string_view GamePlay = "LGamePlay";
inline constexpr std::string_view LuckySpin = "LLuckySpin";
inline constexpr std::string_view GameOver = "LGameOver";
inline constexpr std::string_view GoodJob = "LGoodJob";
inline constexpr std::string_view PopupRate = "LPopupRate";
inline constexpr std::string_view Breakthrough = "LBreakthrough";
inline constexpr std::string_view UnlockChar = "LUnlockChar";
inline constexpr std::string_view BonusSelect = "LBonusSelect";
inline constexpr std::string_view OfflineReward = "LOfflineReward";
inline constexpr std::string_view Developer = "LDeveloper";
inline constexpr std::string_view LevelStart = "LLevelStart";
inline constexpr std::string_view Setting = "LSetting";
inline constexpr std::string_view Upgrade = "LUpgrade";
inline constexpr std::string_view TreeGold = "LTreeGold";
} // namespace Layers

namespace Placements {
// A pickup bought at once: crossing or falling ("Drop"), tapped ("Click") or walked into.
inline constexpr std::string_view FastBonus = "InGamePlay_Fast_BonusItem";
inline constexpr std::string_view FastClickBonus = "InGamePlay_FastClick_BonusItem";
inline constexpr std::string_view FastDropBonus = "InGamePlay_FastDrop_BonusItem";
inline constexpr std::string_view FastDropClickBonus = "InGamePlay_FastDropClick_BonusItem";
// The interstitial after the rating popup.
inline constexpr std::string_view RatePopupSend = "UI_LPopupRate_BtSend";
// Screens: a rewarded offer's button, or the interstitial of a decline or close button.
inline constexpr std::string_view HudLevelUp = "UI_LGamePlay_BtLevelUpAds";
inline constexpr std::string_view HudBonusOffer = "UI_LGamePlay_BonusItem";
inline constexpr std::string_view BonusSelectOk = "UI_LBonusSelect_BtOk";
inline constexpr std::string_view BonusSelectNoThanks = "UI_LBonusSelect_BtNoThank";
inline constexpr std::string_view BreakthroughOk = "UI_LBreakthrough_BtOk";
inline constexpr std::string_view BreakthroughNoThanks = "UI_LBreakthrough_BtNoThank";
inline constexpr std::string_view GameOverRevive = "LGameOver_BtRevive";
inline constexpr std::string_view GameOverNoThanks = "UI_LGameOver_BtNoThank";
inline constexpr std::string_view UnlockCharByAd = "LUnlockChar_BtUnlockAd";
inline constexpr std::string_view UnlockCharByGold = "UI_LUnlockChar_BtUnLock";
inline constexpr std::string_view UnlockCharNoThanks = "UI_LUnlockChar_BtNoThank";
inline constexpr std::string_view SpinNoThanks = "UI_LLuckySpin_BtNoThank";
inline constexpr std::string_view LevelStartOk = "LLevelStart_BtOK";
inline constexpr std::string_view LevelStartNoThanks = "UI_LLevelStart_BtNoThank";
inline constexpr std::string_view GoodJobGetMore = "LGoodJob_BtGetMore";
inline constexpr std::string_view UpgradeUnlockByAd = "LUpgrade_BtUnlockAd";
inline constexpr std::string_view UpgradeLevelByAd = "LUpgrade_BtUpgradeAd";
inline constexpr std::string_view UpgradeBack = "UI_LUpgrade_BtBack";
inline constexpr std::string_view UpgradeNext = "UI_LUpgrade_BtNext";
inline constexpr std::string_view UpgradeNoThanks = "UI_LUpgrade_BtNoThank";
// The gold tree and the offline reward ("Reeward" as the studio's analytics know it).
inline constexpr std::string_view TreeGoldBack = "UI_LTreeGold_BtBack";
inline constexpr std::string_view TreeGoldPlantAd = "LTreeGold_BtPlantAd";
inline constexpr std::string_view TreeGoldCollectAd = "LTreeGold_BtCollectAd";
inline constexpr std::string_view OfflineRewardBonus = "LOfflineReeward_BtBonus";
inline constexpr std::string_view SettingClose = "UI_LSetting_BtClose";
} // namespace Placements

namespace SettingKeys {
inline constexpr std::string_view HapticOn = "HAPTIC_ON";
// The tutorial's progress, cleared by a first launch.
inline constexpr std::string_view TutIndex = "TUT_INDEX";
inline constexpr std::string_view TutBooster = "TUT_BOOSTER";
inline constexpr std::string_view TutUpgrade = "TUT_UPGRADE";
inline constexpr std::string_view TutMoney = "TUT_MONEY";
} // namespace SettingKeys

} // namespace Dino
