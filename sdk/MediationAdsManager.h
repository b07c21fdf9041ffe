#pragma once
// MediationAdsManager: drives the ad mediation SDK (Engine::Services::AdMediation) for the ad
// units of KelvoConfig. It initialises the SDK with the build's key, then loads each kind and
// keeps it loaded: after a hide or a display failure it loads the next one, after a load
// failure it retries on a real-time timer of 2^min(6, failures) seconds (2, 4, ... 64, 64).
//
// Every stored closing callback runs at most once and is cleared before it runs, so a stray
// second Hidden cannot grant twice. A display failure ends the show: a rewarded one closes with
// false, an interstitial or app-open one with its closing callback.
// Revenue of every kind goes to analytics ("ad_impression") and to attribution.
// Main thread only. Owned by KelvoAdsSdk.

#include "platform/services/AdMediation.h"
#include "platform/tween/TweenHandle.h"
#include "sdk/IAdsManager.h"

#include <memory>
#include <string>

namespace Kelvo {

class MediationAdsManager final : public IAdsManager {
public:
    static constexpr const char* kCurrency = "USD";

    MediationAdsManager();
    ~MediationAdsManager() override;
    MediationAdsManager(const MediationAdsManager&) = delete;
    MediationAdsManager& operator=(const MediationAdsManager&) = delete;

    void ShowAppOpen(std::function<void()> onClosed) override;
    void ShowInterstitial(std::function<void()> onClosed) override;
    void ShowRewarded(std::function<void(bool)> onRewarded) override;
    void SetBannerPosition(AdsBannerPosition position) override;
    void ShowBanner() override;
    bool IsRewardedReady() override;
    bool IsInterstitialReady() override;

    // Seconds before the reload after `failures` consecutive load failures.
    static float RetryDelay(int failures);

    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    std::string _bannerID;
    Engine::TweenHandle _tweenInterstitial;
    Engine::TweenHandle _tweenRewardedVideo;
    bool _rewarded = false;
    std::function<void()> _onInterstitialClosed;
    std::function<void(bool)> _onRewardedClosed;
    std::function<void()> _onBannerLoaded;
    bool hasTopBanner = false;
    bool hasBottomBanner = false;
    std::function<void()> actionAppOpenClose;

private:
    void OnEvent(const Engine::AdEvent& e);
    void OnInterstitial(const Engine::AdEvent& e);
    void OnRewarded(const Engine::AdEvent& e);
    void OnBanner(const Engine::AdEvent& e);
    void OnAppOpen(const Engine::AdEvent& e);
    void OnRevenue(const Engine::AdEvent& e);
    void InitBanners();
    void Load(Engine::AdFormat format);
    void ScheduleReload(Engine::AdFormat format, int failures, Engine::TweenHandle& timer);

    std::weak_ptr<Engine::IAdMediation> mediation_;
    int listener_ = 0;
};

} // namespace Kelvo
