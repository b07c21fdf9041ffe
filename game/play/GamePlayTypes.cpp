/*
 * Fills the engine tables that loading the arena relies on: names for two object layers and a
 * string name for each component class. All types go through the same template, which works on the
 * full class, so the header of each listed class is included here. What a class exposes is stated
 * in its own Reflect, as GoldItem does with poolManager and timeHide, and not in this list. Layers
 * come first, then types, then the method registration of one class.
 */
#include "game/play/GamePlayTypes.h"

#include "framework/ui/ZuCameraShake.h"
#include "game/play/ArenaDecor.h"
#include "game/play/ArenaJuice.h"
#include "game/play/AttackArea.h"
#include "game/play/BonusItem.h"
#include "game/play/CameraController.h"
#include "game/play/CameraFollow.h"
#include "game/play/CanvasWating.h"
#include "game/play/DinoCircleFrenzyController.h"
#include "game/play/DinoController.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMax1.h"
#include "game/play/DinoMe.h"
#include "game/play/ExpItem.h"
#include "game/play/FxDeadItem.h"
#include "game/play/FxMotion.h"
#include "game/play/GamePlayController.h"
#include "game/play/GoldItem.h"
#include "game/play/HapticController.h"
#include "game/play/HudClearance.h"
#include "game/play/LabelSpacing.h"
#include "game/play/MeteoFrenzyController.h"
#include "game/play/MeteoItem.h"
#include "game/play/SceneStart.h"
#include "game/play/ShopAreaController.h"
#include "game/play/SubCharactor.h"
#include "game/play/ThreatMarker.h"
#include "game/play/UIAttackPad.h"
#include "game/play/UIHPBar.h"
#include "game/play/UILockAtOnlyZ.h"
#include "game/play/UILookAtCamera.h"
#include "game/play/UITextDamage.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/TypeRegistry.h"

namespace Dino {

void RegisterGamePlayTypes() {
    // The numbers are the header's constants, 8 and 9, so code that uses the constants and code
    // that looks a layer up by name meet on the same layer.
    Engine::LayerMask::SetLayerName(kLayerGround, "Ground");
    Engine::LayerMask::SetLayerName(kLayerBonus, "Bonus");
    // The string is separate from the C++ identifier: renaming a class leaves it unchanged, while
    // changing the string breaks lookups that use the old one. A new component type registered
    // here needs both its include and its own line.
    Engine::TypeRegistry::Register<SubCharactor>("SubCharactor");
    Engine::TypeRegistry::Register<SceneStart>("SceneStart");
    Engine::TypeRegistry::Register<DinoController>("DinoController");
    Engine::TypeRegistry::Register<DinoEnemy>("DinoEnemy");
    Engine::TypeRegistry::Register<DinoMe>("DinoMe");
    Engine::TypeRegistry::Register<GamePlayController>("GamePlayController");
    Engine::TypeRegistry::Register<ExpItem>("ExpItem");
    Engine::TypeRegistry::Register<BonusItem>("BonusItem");
    Engine::TypeRegistry::Register<GoldItem>("GoldItem");
    Engine::TypeRegistry::Register<FxDeadItem>("FxDeadItem");
    Engine::TypeRegistry::Register<FxMotion>("FxMotion");
    Engine::TypeRegistry::Register<MeteoItem>("MeteoItem");
    Engine::TypeRegistry::Register<AttackArea>("AttackArea");
    Engine::TypeRegistry::Register<MeteoFrenzyController>("MeteoFrenzyController");
    Engine::TypeRegistry::Register<DinoCircleFrenzyController>("DinoCircleFrenzyController");
    Engine::TypeRegistry::Register<DinoMax1>("DinoMax1");
    Engine::TypeRegistry::Register<UIAttackPad>("UIAttackPad");
    Engine::TypeRegistry::Register<CameraController>("CameraController");
    Engine::TypeRegistry::Register<CameraFollow>("CameraFollow");
    Engine::TypeRegistry::Register<ShopAreaController>("ShopAreaController");
    Engine::TypeRegistry::Register<UIHPBar>("UIHPBar");
    Engine::TypeRegistry::Register<UITextDamage>("UITextDamage");
    Engine::TypeRegistry::Register<HapticController>("HapticController");
    Engine::TypeRegistry::Register<CanvasWating>("CanvasWating");
    Engine::TypeRegistry::Register<UILookAtCamera>("UILookAtCamera");
    Engine::TypeRegistry::Register<UILockAtOnlyZ>("UILockAtOnlyZ");
    Engine::TypeRegistry::Register<ThreatMarker>("ThreatMarker");
    Engine::TypeRegistry::Register<ArenaDecor>("ArenaDecor");
    Engine::TypeRegistry::Register<ArenaJuice>("ArenaJuice");
    Engine::TypeRegistry::Register<HudClearance>("HudClearance");
    Engine::TypeRegistry::Register<LabelSpacing>("LabelSpacing");
    // UITextDamage registers its methods itself, so a change to them belongs in that class; only
    // its type entry is kept in the list above.
    UITextDamage::RegisterMethods();
}

} // namespace Dino
