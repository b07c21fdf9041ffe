#include "framework/app/FrameworkAppTypes.h"

#include "framework/app/ZuAdsHelper.h"
#include "framework/app/ZuAdsSdk.h"
#include "framework/app/ZuAnalytics.h"
#include "framework/app/ZuGameConfig.h"
#include "framework/app/ZuLanguageAssets.h"
#include "platform/engine/TypeRegistry.h"

namespace ZuSdk {

void RegisterFrameworkAppTypes() {
    Engine::TypeRegistry::Register<ZuGameConfig>("ZuGameConfig");
    Engine::TypeRegistry::Register<ZuAnalytics>("ZuAnalytics");
    Engine::TypeRegistry::Register<ZuAdsHelper>("ZuAdsHelper");
    Engine::TypeRegistry::Register<ZuAssetManager>("ZuAssetManager");
    Engine::TypeRegistry::Register<ZuLanguageTextChangeMaterial>("ZuLanguageTextChangeMaterial");
}

void ResetFrameworkAppState() {
    ZuGameConfig::ResetStatics();
    ZuAdsSdk::Reset();
    ZuAnalytics::ResetCount();
    Engine::InstanceSlot<ZuAssetManager>::Set(nullptr);
}

} // namespace ZuSdk
