#pragma once
// Wiring the SDK into an application.
//
//   Kelvo::RegisterSdkTypes();                       // once, before scenes load
//   Kelvo::InstallSdk({.configOverrides = ..., .remoteOverrides = ...});   // per runtime
//
// InstallSdk arranges KelvoSdk::RuntimeInit to run once, right after the first scene of the
// runtime has loaded, hands the --config values to KelvoConfig and the --remote values to the
// remote-configuration stand-in (as if fetched), and returns the configuration records to their
// defaults when the runtime ends. The rest of the SDK's state belongs to the runtime
// (Engine::RuntimeLocal, Engine::ServiceInstance) and starts afresh with each. Main thread,
// with a runtime.

#include "sdk/TextFields.h"

namespace Kelvo {

struct SdkStartOptions {
    TextPairs configOverrides; // KelvoConfig keys
    TextPairs remoteOverrides; // RemoteConfig keys
};

// KelvoLog, KelvoSdkLog, KelvoAppOpenManager and the KelvoCommon components, for templates,
// scenes and dumps.
void RegisterSdkTypes();
void InstallSdk(const SdkStartOptions& options);
// KelvoConfig::CONFIG (overrides dropped) and RemoteConfig::CONFIG back to their defaults: the
// two records are process values, read by member at many call sites. Called when the runtime
// ends; tests that change them call it between cases.
void ResetSdkState();

} // namespace Kelvo
