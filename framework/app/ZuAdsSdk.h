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

#include "framework/app/ZuIAdsManager.h"

#include <functional>
#include <memory>
#include <string>

namespace ZuSdk {

class ZuAdsSdk {
public:
    static constexpr const char* kOpenAdsCountKey = "OPEN_ADS_COUNT";
    static constexpr float kSecondsAfterInter = 30;
    static constexpr float kTimeNever = -100000;

    static inline std::shared_ptr<ZuIAdsManager> s_adsManager;
    static inline float s_lastTimeShowInter = kTimeNever; // nothing in this layer moves it
    static inline bool s_isBannerLoaded = false;
    static inline bool _isRemoveAds = false;
    static inline bool _isRemoveVideoAds = false;
    static inline int s_openAdCount = 0;
    static inline float s_lastTimeShowOpenAd = kTimeNever;

    // Reads the counter and installs the simulating manager.
    static void InitAds();
    static void ShowOpenAd(std::function<void(bool)> onClosed, const std::string& placement);
    // Start rule, then interval rule; the start rule counts the refusal.
    static bool IsOpenAdOKToShow();
    static bool IsOpenAdReady();

    // Open-ad requests made through ShowOpenAd since the process started, refused ones too.
    static inline int requestCount = 0;
    // Back to the process-start values (a new runtime, tests).
    static void Reset();
};

} // namespace ZuSdk
