#include "game/screens/GameScreenTypes.h"

#include "game/screens/LBonusSelect.h"
#include "game/screens/LBreakthrough.h"
#include "game/screens/LGameOver.h"
#include "game/screens/LGamePlay.h"
#include "game/screens/LKill.h"
#include "game/screens/LMoney.h"
#include "game/screens/LMoneyBar.h"
#include "game/screens/LRank.h"
#include "game/screens/LUnlockChar.h"
#include "game/screens/UIAppearClip.h"
#include "game/screens/UIStageView.h"
#include "game/screens/UIStackColumn.h"
#include "game/screens/UILKillItem.h"
#include "game/screens/UILRankItem.h"
#include "game/screens/UILGamePlayBonusItem.h"
#include "platform/engine/TypeRegistry.h"

namespace Dino {

void RegisterGameScreenTypes() {
    Engine::TypeRegistry::Register<LGamePlay>("LGamePlay");
    Engine::TypeRegistry::Register<UILGamePlayBonusItem>("UILGamePlayBonusItem");
    Engine::TypeRegistry::Register<LGameOver>("LGameOver");
    Engine::TypeRegistry::Register<LBreakthrough>("LBreakthrough");
    Engine::TypeRegistry::Register<LUnlockChar>("LUnlockChar");
    Engine::TypeRegistry::Register<LBonusSelect>("LBonusSelect");
    Engine::TypeRegistry::Register<UIAppearClip>("UIAppearClip");
    Engine::TypeRegistry::Register<UIStackColumn>("UIStackColumn");
    UIAppearClip::RegisterMethods();
    // Gold and rankings.
    Engine::TypeRegistry::Register<LMoney>("LMoney");
    Engine::TypeRegistry::Register<LMoneyBar>("LMoneyBar");
    Engine::TypeRegistry::Register<UIStageView>("UIStageView");
    Engine::TypeRegistry::Register<LRank>("LRank");
    Engine::TypeRegistry::Register<UILRankItem>("UILRankItem");
    Engine::TypeRegistry::Register<LKill>("LKill");
    Engine::TypeRegistry::Register<UILKillItem>("UILKillItem");
}

} // namespace Dino
