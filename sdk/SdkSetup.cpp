/*
 * Sets up the SDK in two steps: type registration, then a per-runtime install. InstallSdk first
 * stores the overrides, then hangs two things on the current runtime: an end-of-frame hook whose
 * only job is to keep a guard object alive, and a scene-loaded listener that removes itself and
 * starts the SDK. When the hook is dropped, the guard's destructor calls ResetSdkState.
 */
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
#include "sdk/SceneManager.h"
#include "sdk/SplashFlag.h"
#include "sdk/SplashScene.h"
#include "sdk/common/CommonTypes.h"
#include "sdk/common/SceneManager.h"

#include <memory>

namespace Kelvo {
namespace {

// Owned by the runtime's hook: resets the SDK when the runtime drops its hooks.
struct ResetOnRuntimeEnd {
    // Declared explicitly because the deleted copy constructor suppresses the implicit default
    // one. Copying is barred since each copy's destructor would reset the records again.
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
    Engine::TypeRegistry::Register<SplashScene>("SplashScene");
    Engine::TypeRegistry::Register<SceneManager>("SceneManager");
    KelvoCommon::RegisterCommonTypes();
    // Registered with its namespace because Kelvo::SceneManager already takes the short name
    // above.
    Engine::TypeRegistry::Register<KelvoCommon::SceneManager>("KelvoCommon.SceneManager");
}

void InstallSdk(const SdkStartOptions& options) {
    Engine::Runtime* rt = Engine::Runtime::Current();
    if (!rt) {
        Engine::Log::Error("InstallSdk without a runtime; the SDK stays off");
        return;
    }
    KelvoConfig::SetOverrides(options.configOverrides);
    // An empty set skips the service lookup, so no warning appears when nothing was asked for.
    if (!options.remoteOverrides.empty()) {
        if (auto* analytics = Engine::Services::SimulatedAnalyticsService()) {
            for (const auto& [key, value] : options.remoteOverrides) analytics->SetOverride(key, value);
        } else {
            Engine::Log::Warning("--remote values need the simulated analytics service; ignored");
        }
    }
    auto guard = std::make_shared<ResetOnRuntimeEnd>();
    // The lambda does nothing when called; its captured pointer keeps the guard alive after this
    // function returns.
    rt->AddPhaseHook(Engine::FramePhase::EndOfFrame, [guard] {});
    // The listener's id is known only after AddSceneLoadedListener returns, so the lambda reads it
    // through a shared int filled in afterwards.
    auto token = std::make_shared<int>(0);
    *token = Engine::SceneManager::AddSceneLoadedListener([token](Engine::Scene&) {
        Engine::SceneManager::RemoveSceneLoadedListener(*token);
        KelvoSdk::RuntimeInit();
    });
}

void ResetSdkState() {
    KelvoConfig::Reset();
    RemoteConfig::CONFIG = RemoteConfig{};
}

} // namespace Kelvo
