#pragma once
// KelvoSdk: start-up of the SDK and its shared state. RuntimeInit runs once, right after the
// first scene has loaded (Install arranges it): first-launch time and play counter always;
// then, only when the splash flag is up, the configuration, the event log, attribution,
// analytics and the ads facade, in that order.
//
// LogPlay and LogAds feed the event log ("log_play", "log_ads"), each dropping events closer
// than 3 seconds of unscaled time to the last one it sent (PLAY and LOSE share one throttle).
// A dropped ad event also drops its analytics and attribution events.
// Main thread only.

#include "sdk/common/SettingKeys.h"
#include "sdk/GameLoggerTypes.h"
#include "sdk/LogValue.h"

#include "platform/engine/RuntimeLocal.h"

#include <cstdint>
#include <string>

namespace Kelvo {

class KelvoSdk {
public:
    static constexpr const char* kPrefTimeFirstOpen = KelvoCommon::SettingKeys::TimeFirstOpen.data();
    static constexpr const char* kPrefCountPlay = KelvoCommon::SettingKeys::CountPlay.data();
    static constexpr float kLogThrottleSeconds = 3;

    // The SDK's state for this runtime.
    static inline Engine::RuntimeLocal<int64_t> timeFirstOpen{0}; // Unix seconds of the installation's first launch
    static inline Engine::RuntimeLocal<bool> isInitialized{false};
    static inline Engine::RuntimeLocal<int> abTestId{-1};        // folded into the app version; negative: none
    static inline Engine::RuntimeLocal<int> countPlay{0};        // games started on this installation
    static inline Engine::RuntimeLocal<float> lastTimeLogAds{0}; // unscaled seconds
    static inline Engine::RuntimeLocal<float> lastTimeLogPlay{0};

    static void RuntimeInit();
    static void LogPlay(GameLoggerLevelPlayState state, KeyValues keyValues = {});
    static void LogAds(GameLoggerAdsType adsType, GameLoggerAdsState state, const std::string& placement,
                       KeyValues keyValues = {});
};

} // namespace Kelvo
