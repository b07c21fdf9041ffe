/*
 * Enters the package controller in the engine's type registry under the string name given here.
 */
#include "framework/packages/FrameworkPackageTypes.h"

#include "framework/packages/ZuAssetBundleController.h"
#include "platform/engine/TypeRegistry.h"

namespace ZuSdk {

void RegisterFrameworkPackageTypes() {
    Engine::TypeRegistry::Register<ZuAssetBundleController>("ZuAssetBundleController");
}

} // namespace ZuSdk
