/*
 * Fills the engine's type registry with screen and widget classes, each under a string equal to
 * its class name. RegisterGameScreenTypes is the outer entry: it registers its own group and calls
 * RegisterRoundScreenTypes on the way, so a single call covers both groups. Nothing is kept here;
 * the results live in the registry and in whatever UIAppearClip registers for itself.
 */
#include "game/screens/GameScreenTypes.h"

#include "game/screens/LBonusSelect.h"
#include "game/screens/LBreakthrough.h"
#include "game/screens/LDeveloper.h"
#include "game/screens/LGameOver.h"
#include "game/screens/LGamePlay.h"
#include "game/screens/LGoodJob.h"
#include "game/screens/LKill.h"
#include "game/screens/LLevelStart.h"
#include "game/screens/LLuckySpin.h"
#include "game/screens/LMainMenu.h"
#include "game/screens/LMoney.h"
#include "game/screens/LMoneyBar.h"
#include "game/screens/LOfflineReward.h"
#include "game/screens/LPopupRate.h"
#include "game/screens/LRank.h"
#include "game/screens/LTreeGold.h"
#include "game/screens/LSetting.h"
#include "game/screens/LUnlockChar.h"
#include "game/screens/LUpgrade.h"
#include "game/screens/SpinWheel.h"
#include "game/screens/UIAppearClip.h"
#include "game/screens/UILGamePlayBonusItem.h"
#include "game/screens/UILKillItem.h"
#include "game/screens/UILMainMenuStageProgress.h"
#include "game/screens/UILRankItem.h"
#include "game/screens/UIStackColumn.h"
#include "game/screens/UIStageView.h"
#include "platform/engine/TypeRegistry.h"

namespace Dino {

// Calling RegisterRoundScreenTypes separately as well would register the round's types a second
// time. A new screen or row widget needs an entry in one of the two lists before a template can
// name it.
void RegisterGameScreenTypes() {
    Engine::TypeRegistry::Register<LGamePlay>("LGamePlay");
    Engine::TypeRegistry::Register<UILGamePlayBonusItem>("UILGamePlayBonusItem");
    Engine::TypeRegistry::Register<LGameOver>("LGameOver");
    Engine::TypeRegistry::Register<LBreakthrough>("LBreakthrough");
    Engine::TypeRegistry::Register<LUnlockChar>("LUnlockChar");
    Engine::TypeRegistry::Register<LBonusSelect>("LBonusSelect");
    Engine::TypeRegistry::Register<UIAppearClip>("UIAppearClip");
    Engine::TypeRegistry::Register<UIStackColumn>("UIStackColumn");
    // Registering a type and registering its methods are separate steps; of the classes listed
    // here, UIAppearClip is the one that gets both.
    UIAppearClip::RegisterMethods();
    // Callable ahead of its definition because the header declares it.
    RegisterRoundScreenTypes();
    // Between games.
    Engine::TypeRegistry::Register<LUpgrade>("LUpgrade");
}

// The screens of one round: menu, spin, level start, results, rating.
void RegisterRoundScreenTypes() {
    // A Register call names one class, so a screen's entry does not cover its widgets: LMainMenu
    // and UILMainMenuStageProgress are entered separately, as are LRank and UILRankItem.
    Engine::TypeRegistry::Register<LMainMenu>("LMainMenu");
    Engine::TypeRegistry::Register<UILMainMenuStageProgress>("UILMainMenuStageProgress");
    Engine::TypeRegistry::Register<LLuckySpin>("LLuckySpin");
    Engine::TypeRegistry::Register<SpinWheel>("SpinWheel");
    Engine::TypeRegistry::Register<LLevelStart>("LLevelStart");
    Engine::TypeRegistry::Register<LGoodJob>("LGoodJob");
    Engine::TypeRegistry::Register<LPopupRate>("LPopupRate");
    // Gold, rankings and the stage view.
    Engine::TypeRegistry::Register<LMoney>("LMoney");
    Engine::TypeRegistry::Register<LMoneyBar>("LMoneyBar");
    Engine::TypeRegistry::Register<UIStageView>("UIStageView");
    Engine::TypeRegistry::Register<LRank>("LRank");
    Engine::TypeRegistry::Register<UILRankItem>("UILRankItem");
    Engine::TypeRegistry::Register<LKill>("LKill");
    Engine::TypeRegistry::Register<UILKillItem>("UILKillItem");
    // Idle income: the gold tree and the offline reward.
    Engine::TypeRegistry::Register<LTreeGold>("LTreeGold");
    Engine::TypeRegistry::Register<LOfflineReward>("LOfflineReward");
    // Settings and the developer panel.
    Engine::TypeRegistry::Register<LSetting>("LSetting");
    Engine::TypeRegistry::Register<LDeveloper>("LDeveloper");
}

} // namespace Dino
