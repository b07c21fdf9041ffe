#pragma once
// Wiring the SDK into an application.
//
//   Kelvo::RegisterSdkTypes();                       // once, before scenes load
//   Kelvo::InstallSdk({.configOverrides = ..., .remoteOverrides = ...});   // per runtime
//
// InstallSdk arranges KelvoSdk::RuntimeInit to run once, right after the first scene of the
// runtime has loaded, hands the --config values to KelvoConfig and the --remote values to the
// remote-configuration stand-in (as if fetched), and returns every SDK static to its start
// state when the runtime ends. Main thread, with a runtime.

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
// Every SDK static back to its process-start value (the ads manager dropped). Called when the
// runtime ends; tests call it between cases.
void ResetSdkState();

} // namespace Kelvo
