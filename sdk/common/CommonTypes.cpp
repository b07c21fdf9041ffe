/*
 * Lists the shared components for the type registry in one place, so that SDK setup needs a single
 * call for them.
 */
#include "sdk/common/CommonTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "sdk/common/BtnOnOffSound.h"
#include "sdk/common/BtnSound.h"
#include "sdk/common/BtnVibration.h"
#include "sdk/common/PoolManager.h"
#include "sdk/common/Sound.h"
#include "sdk/common/SoundManager.h"
#include "sdk/common/TextCountDown.h"

namespace KelvoCommon {

// The strings are the names the types are registered under, so renaming a class leaves its
// registered name unchanged.
void RegisterCommonTypes() {
    Engine::TypeRegistry::Register<TextCountDown>("TextCountDown");
    Engine::TypeRegistry::Register<PoolManager>("PoolManager");
    Engine::TypeRegistry::Register<Sound>("Sound");
    Engine::TypeRegistry::Register<SoundManager>("SoundManager");
    Engine::TypeRegistry::Register<BtnSound>("BtnSound");
    Engine::TypeRegistry::Register<BtnVibration>("BtnVibration");
    Engine::TypeRegistry::Register<BtnOnOffSound>("BtnOnOffSound");
}

} // namespace KelvoCommon
