#pragma once
// ZuAdsSdk: the framework's own app-open ad facade, beside the SDK's KelvoAdsSdk (which shows
// every ad the game itself asks for). ZuGameConfig starts it (InitAds); ZuAdsHelper's open-ad
// loop is its caller.
//
// Rules for an open ad, in order: removed ads count as shown without showing; at least 30 s of
// unscaled game time since the last interstitial; the start rule (the first
// minPlayStartShowOpenAd requests of an installation are refused, each counted in
// "OPEN_ADS_COUNT" and saved at once); the interval rule (timeBetweenShowOpenAd seconds of
// unscaled time since the last open ad closed); the manager has one ready.
// Main thread only.

#include "framework/services/ZuSettingKeys.h"
#include "platform/engine/RuntimeLocal.h"
#include "framework/app/ZuIAdsManager.h"

#include <functional>
#include <memory>
#include <string>

namespace ZuSdk {

class ZuAdsSdk {
public:
    static constexpr const char* kOpenAdsCountKey = SettingKeys::OpenAdsCount.data();
    static constexpr float kSecondsAfterInter = 30;
    static constexpr float kTimeNever = -100000;

    // The ads layer's state for this runtime.
    static inline Engine::RuntimeLocal<std::shared_ptr<ZuIAdsManager>> s_adsManager;
    static inline Engine::RuntimeLocal<float> s_lastTimeShowInter{kTimeNever}; // nothing in this layer moves it
    static inline Engine::RuntimeLocal<bool> s_isBannerLoaded{false};
    static inline Engine::RuntimeLocal<bool> _isRemoveAds{false};
    static inline Engine::RuntimeLocal<bool> _isRemoveVideoAds{false};
    static inline Engine::RuntimeLocal<int> s_openAdCount{0};
    static inline Engine::RuntimeLocal<float> s_lastTimeShowOpenAd{kTimeNever};

    // Reads the counter and installs the simulating manager.
    static void InitAds();
    static void ShowOpenAd(std::function<void(bool)> onClosed, const std::string& placement);
    // Start rule, then interval rule; the start rule counts the refusal.
    static bool IsOpenAdOKToShow();
    static bool IsOpenAdReady();

    // Open-ad requests made through ShowOpenAd in this runtime, refused ones too.
    static inline Engine::RuntimeLocal<int> requestCount{0};
    // This runtime's state back to its start values (tests that restart within one runtime).
    static void Reset();
};

} // namespace ZuSdk
