/*
 * Ties component names to their classes and puts the layer's shared state back to its start
 * values. Registration stores a type under a string, which is how data that holds only a name can
 * lead to the class. The reset touches statics and per-runtime values, not the components
 * themselves, so objects still alive keep their own fields.
 */
#include "framework/app/FrameworkAppTypes.h"

#include "framework/app/ZuAdsHelper.h"
#include "framework/app/ZuAdsSdk.h"
#include "framework/app/ZuAnalytics.h"
#include "framework/app/ZuGameConfig.h"
#include "framework/app/ZuLanguageAssets.h"
#include "framework/app/ZuNetworkManager.h"
#include "framework/app/ZuRateAppController.h"
#include "framework/app/ZuWebServiceController.h"
#include "framework/services/ZuAppleSigninManager.h"
#include "framework/services/ZuFacebookManager.h"
#include "framework/services/ZuGalleryController.h"
#include "framework/services/ZuScreenShotController.h"
#include "framework/services/ZuSystemNotifyManager.h"
#include "framework/services/ZuVibrationManager.h"
#include "platform/services/NetworkReachability.h"
#include "platform/engine/TypeRegistry.h"

namespace ZuSdk {

// Each name is the bare class name, even for ZuWebServiceController, which sits in a nested
// namespace. Data that refers to a type by name depends on the exact spelling.
void RegisterFrameworkAppTypes() {
    Engine::TypeRegistry::Register<ZuGameConfig>("ZuGameConfig");
    Engine::TypeRegistry::Register<ZuAnalytics>("ZuAnalytics");
    Engine::TypeRegistry::Register<ZuAdsHelper>("ZuAdsHelper");
    Engine::TypeRegistry::Register<ZuAssetManager>("ZuAssetManager");
    Engine::TypeRegistry::Register<ZuLanguageTextChangeMaterial>("ZuLanguageTextChangeMaterial");
    Engine::TypeRegistry::Register<WebService::ZuWebServiceController>("ZuWebServiceController");
    Engine::TypeRegistry::Register<ZuNetworkManager>("ZuNetworkManager");
    Engine::TypeRegistry::Register<ZuSystemNotifyManager>("ZuSystemNotifyManager");
    Engine::TypeRegistry::Register<ZuVibrationManager>("ZuVibrationManager");
    Engine::TypeRegistry::Register<ZuScreenShotController>("ZuScreenShotController");
    Engine::TypeRegistry::Register<ZuGalleryController>("ZuGalleryController");
    Engine::TypeRegistry::Register<ZuFacebookManager>("ZuFacebookManager");
    Engine::TypeRegistry::Register<ZuAppleSigninManager>("ZuAppleSigninManager");
    Engine::TypeRegistry::Register<ZuRateAppController>("ZuRateAppController");
}

void ResetFrameworkAppState() {
    ZuGameConfig::ResetStatics();
    ZuAdsSdk::Reset();
    // Clears the totals per event name; the events list of a living ZuAnalytics component stays.
    ZuAnalytics::ResetCount();
    Engine::InstanceSlot<ZuAssetManager>::Set(nullptr);
    WebService::ZuWebServiceController::domain = WebService::ZuWebServiceController::kPlaceholderDomain;
    WebService::ZuWebServiceController::TIME_OUT = 16;
    // Reachability belongs to the platform layer, but a test that went offline would otherwise
    // leave the next one offline.
    Engine::NetworkReachability::Set(true);
}

} // namespace ZuSdk
