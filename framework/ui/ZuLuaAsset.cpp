/*
 * Gives the asset holders their default lookup and makes the holder types known to the type
 * registry by name.
 */
#include "framework/ui/ZuLuaAsset.h"

#include "platform/engine/TypeRegistry.h"

namespace ZuSdk::Lua {

// Holders that do not override this, such as ZuLuaTextAsset, answer nullptr for every name even
// when their list is filled.
Engine::Object* ZuLuaAsset::FindAsset(std::string_view) { return nullptr; }

// The shared template ZuLuaNamedAssets is not registered itself, only the four classes derived
// from it.
void RegisterLuaAssetTypes() {
    Engine::TypeRegistry::Register<ZuLuaAsset>("ZuLuaAsset");
    Engine::TypeRegistry::Register<ZuLuaButtonAsset>("ZuLuaButtonAsset");
    Engine::TypeRegistry::Register<ZuLuaGameObjectAsset>("ZuLuaGameObjectAsset");
    Engine::TypeRegistry::Register<ZuLuaImageAsset>("ZuLuaImageAsset");
    Engine::TypeRegistry::Register<ZuLuaInputFieldAsset>("ZuLuaInputFieldAsset");
    Engine::TypeRegistry::Register<ZuLuaTextAsset>("ZuLuaTextAsset");
    Engine::TypeRegistry::Register<ZuLuaTextFileAsset>("ZuLuaTextFileAsset");
    Engine::TypeRegistry::Register<ZuLuaObjectAsset>("ZuLuaObjectAsset");
    Engine::TypeRegistry::Register<ZuLuaBehaviourAsset>("ZuLuaBehaviourAsset");
    Engine::TypeRegistry::Register<ZuLuaAnimationCurveAsset>("ZuLuaAnimationCurveAsset");
    Engine::TypeRegistry::Register<ZuLuaAnimationAsset>("ZuLuaAnimationAsset");
    Engine::TypeRegistry::Register<ZuLuaSkeletonAsset>("ZuLuaSkeletonAsset");
}

} // namespace ZuSdk::Lua
