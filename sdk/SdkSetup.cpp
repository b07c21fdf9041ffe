#include "sdk/SdkSetup.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAnalytics.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/KelvoAppOpenManager.h"
#include "sdk/KelvoConfig.h"
#include "sdk/KelvoLog.h"
#include "sdk/KelvoSdk.h"
#include "sdk/KelvoSdkLog.h"
#include "sdk/RemoteConfig.h"
#include "sdk/SplashFlag.h"
#include "sdk/common/CommonTypes.h"

#include <memory>

namespace Kelvo {
namespace {

// Owned by the runtime's hook: resets the SDK when the runtime drops its hooks.
struct ResetOnRuntimeEnd {
    ResetOnRuntimeEnd() = default;
    ResetOnRuntimeEnd(const ResetOnRuntimeEnd&) = delete;
    ResetOnRuntimeEnd& operator=(const ResetOnRuntimeEnd&) = delete;
    ~ResetOnRuntimeEnd() { ResetSdkState(); }
};

} // namespace

void RegisterSdkTypes() {
    Engine::TypeRegistry::Register<KelvoLog>("KelvoLog");
    Engine::TypeRegistry::Register<KelvoSdkLog>("KelvoSdkLog");
    Engine::TypeRegistry::Register<KelvoAppOpenManager>("KelvoAppOpenManager");
    KelvoCommon::RegisterCommonTypes();
}

void InstallSdk(const SdkStartOptions& options) {
    Engine::Runtime* rt = Engine::Runtime::Current();
    if (!rt) {
        Engine::Log::Error("InstallSdk without a runtime; the SDK stays off");
        return;
    }
    KelvoConfig::SetOverrides(options.configOverrides);
    if (!options.remoteOverrides.empty()) {
        if (auto* analytics = Engine::Services::SimulatedAnalyticsService()) {
            for (const auto& [key, value] : options.remoteOverrides) analytics->SetOverride(key, value);
        } else {
            Engine::Log::Warning("--remote values need the simulated analytics service; ignored");
        }
    }
    auto guard = std::make_shared<ResetOnRuntimeEnd>();
    rt->AddPhaseHook(Engine::FramePhase::EndOfFrame, [guard] {});
    auto token = std::make_shared<int>(0);
    *token = Engine::SceneManager::AddSceneLoadedListener([token](Engine::Scene&) {
        Engine::SceneManager::RemoveSceneLoadedListener(*token);
        KelvoSdk::RuntimeInit();
    });
}

void ResetSdkState() {
    KelvoAdsSdk::s_adsManager.reset();
    KelvoAdsSdk::s_lastTimeShowInter = 0;
    KelvoAdsSdk::_isRemoveAds = false;
    KelvoAdsSdk::_isRemoveVideoAds = false;
    KelvoAppOpenManager::INSTANCE.Reset();
    KelvoAppOpenManager::needShowAppOpenFirst = true;
    KelvoSdk::timeFirstOpen = 0;
    KelvoSdk::isInitialized = false;
    KelvoSdk::abTestId = -1;
    KelvoSdk::countPlay = 0;
    KelvoSdk::lastTimeLogAds = 0;
    KelvoSdk::lastTimeLogPlay = 0;
    KelvoLog::Instance.Reset();
    KelvoSdkLog::INSTANCE.Reset();
    AnalyticsManager::serviceInitialized = false;
    KelvoConfig::Reset();
    RemoteConfig::CONFIG = RemoteConfig{};
    SplashFlag::Reset();
    KelvoCommon::ResetCommonState();
}

} // namespace Kelvo
