#pragma once
// KelvoAdsSdk: the game's only road to ads. It decides whether an ad may be shown now (start
// delays and gaps from RemoteConfig, the placement block list, the free-ads and developer
// switches), logs each show and its outcome through KelvoSdk::LogAds, and hands the show to
// the ads manager.
//
// Clocks: "since first open" is Unix seconds minus KelvoSdk::timeFirstOpen; "now" is the
// engine's real-time clock (Time::realtimeSinceStartup). s_lastTimeShowInter is set to now
// when an interstitial, rewarded or app-open ad is handed over and again when it closes.
// Without an ads manager (start-up never reached InitAds) nothing is shown: interstitials and
// banners are refused, rewarded ads answer false, app-open requests complete at once.
// Main thread only.

#include "platform/engine/RuntimeLocal.h"
#include "sdk/AdsBannerPosition.h"
#include "sdk/IAdsManager.h"
#include "sdk/LogValue.h"

#include <functional>
#include <memory>
#include <string>

namespace Kelvo {

class KelvoAdsSdk {
public:
    static constexpr float kAppOpenGapSeconds = 30;
    static constexpr float kAppOpenGraceSeconds = 15;

    // The facade's state for this runtime.
    static inline Engine::RuntimeLocal<std::unique_ptr<IAdsManager>> s_adsManager;
    static inline Engine::RuntimeLocal<float> s_lastTimeShowInter{0};
    static inline Engine::RuntimeLocal<bool> _isRemoveAds{false};
    static inline Engine::RuntimeLocal<bool> _isRemoveVideoAds{false};
    // Runs right before an interstitial, rewarded or app-open ad is handed to the ads manager:
    // the app may not come back from an ad, so the game writes what is due.
    static inline Engine::RuntimeLocal<std::function<void()>> s_beforeShow;

    static void InitAds();
    // True when shown, or when ads are free; the caller does not wait for the close.
    static bool ShowInterstitial(const std::string& placement, KeyValues parameters = {});
    static void ShowRewarded(std::function<void(bool)> onReward, const std::string& placement,
                             KeyValues parameters = {});
    static bool IsRewardedReady();
    static void ShowBanner(AdsBannerPosition position);
    static void ShowAppOpen(std::function<void()> actionComplete);
    static void SetDevelop();
    static void SetRemoveAds(bool removeAds);
    static bool IsInterstitialOKToShow();
    static bool IsBannerOKToShow();

    static double SecondsSinceFirstOpen();
    static float Now();
};

} // namespace Kelvo
