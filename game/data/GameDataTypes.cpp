/*
 * Ties two component classes to the name strings under which the engine's type table knows them.
 */
#include "game/data/GameDataTypes.h"

#include "game/data/AssetStaticController.h"
#include "game/data/DatabaseController.h"
#include "platform/engine/TypeRegistry.h"

namespace Dino {

void RegisterGameDataTypes() {
    Engine::TypeRegistry::Register<DatabaseController>("DatabaseController");
    Engine::TypeRegistry::Register<AssetStaticController>("AssetStaticController");
}

} // namespace Dino
