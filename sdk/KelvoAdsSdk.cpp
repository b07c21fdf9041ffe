/*
 * Decides whether an ad may be shown and passes permitted shows to the ads manager. Interstitial,
 * rewarded and app-open ads share s_lastTimeShowInter, so each of them delays the next
 * interstitial. It is stamped when a show starts, to hold the gap while the ad is open, and again
 * in the closing callback, so the gap then counts from the end. InitAds must run first, because
 * without a manager no ad is shown.
 */
#include "sdk/KelvoAdsSdk.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Journal.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "sdk/AppUtils.h"
#include "sdk/KelvoAppOpenManager.h"
#include "sdk/KelvoConfig.h"
#include "sdk/KelvoSdk.h"
#include "sdk/MediationAdsManager.h"
#include "sdk/RemoteConfig.h"

namespace Kelvo {
namespace {

std::string Seconds(double s) { return TextOf(static_cast<float>(s)); }

} // namespace

// Counts wall-clock seconds from the stored first launch, whereas Now() uses the engine's
// real-time clock. Don't mix the two: start times compare with this value, gaps with Now().
double KelvoAdsSdk::SecondsSinceFirstOpen() {
    return static_cast<double>(AppUtils::CurrentTimeSeconds() - KelvoSdk::timeFirstOpen);
}

float KelvoAdsSdk::Now() { return static_cast<float>(Engine::Time::realtimeSinceStartup()); }

void KelvoAdsSdk::InitAds() {
    Engine::Log::Debug("KelvoAdsSdk Init");
    // With 0 as the last show, the first gap counts from the zero of Now(): for a required gap of
    // 40, a request at 30 is refused and one at 45 passes.
    s_lastTimeShowInter = 0;
    s_adsManager = std::make_unique<MediationAdsManager>();
    Engine::GameObject::Create("KelvoAppOpen")->AddComponent<KelvoAppOpenManager>();
}

bool KelvoAdsSdk::IsInterstitialOKToShow() {
    const double sinceFirstOpen = SecondsSinceFirstOpen();
    // The limit itself passes: with a start time of 60, second 59 is refused and second 60 is not.
    if (RemoteConfig::CONFIG.GetTimeStartToShowInterstitial() > sinceFirstOpen) return false;
    const float diff = Now() - s_lastTimeShowInter;
    if (RemoteConfig::CONFIG.GetTimeBetweenShowInterstitial(sinceFirstOpen) > diff) {
        Engine::Log::Debug("Interstitial not show: Time diff to last interstitial show time is not enough " +
                           Seconds(diff) + "s");
        return false;
    }
    return true;
}

bool KelvoAdsSdk::IsBannerOKToShow() {
    if (_isRemoveAds) return false;
    return !(RemoteConfig::CONFIG.adsConfig.timeStartToShowBanner > SecondsSinceFirstOpen());
}

// Returns true when a show was handed to the manager, and also under freeAds, where nothing is
// shown. The freeAds test comes first, so it wins over _isRemoveAds. The journal counts the
// request before any check, so its number includes refused ones.
bool KelvoAdsSdk::ShowInterstitial(const std::string& placement, KeyValues parameters) {
    Engine::Journal::Count("ad", placement);
    if (KelvoConfig::CONFIG.freeAds) return true;
    if (_isRemoveAds || !IsInterstitialOKToShow()) return false;
    if (!s_adsManager || !s_adsManager->IsInterstitialReady() || RemoteConfig::CONFIG.setBlockAds.contains(placement))
        return false;
    KelvoSdk::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, placement, std::move(parameters));
    s_lastTimeShowInter = Now();
    if (s_beforeShow) s_beforeShow();
    // With a gap of 22, an ad opened at 100 and closed at 130 allows the next one from 152, not
    // 122.
    s_adsManager->ShowInterstitial([] { s_lastTimeShowInter = Now(); });
    return true;
}

// Every path answers onReward if it is set: true at once when video ads are removed or ads are
// free, false at once when no ad is ready, otherwise the ad's own result. The interstitial gap is
// not checked here.
void KelvoAdsSdk::ShowRewarded(std::function<void(bool)> onReward, const std::string& placement, KeyValues parameters) {
    Engine::Journal::Count("ad", placement);
    if (_isRemoveVideoAds || KelvoConfig::CONFIG.freeAds) {
        if (onReward) onReward(true);
        return;
    }
    if (s_adsManager && s_adsManager->IsRewardedReady()) {
        KelvoSdk::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, placement, parameters);
        s_lastTimeShowInter = Now();
        if (s_beforeShow) s_beforeShow();
        // `parameters` is copied into the callback because the same values go out again with
        // COMPLETE or FAIL.
        s_adsManager->ShowRewarded([onReward = std::move(onReward), placement, parameters](bool success) {
            KelvoSdk::LogAds(GameLoggerAdsType::REWARDED,
                             success ? GameLoggerAdsState::COMPLETE : GameLoggerAdsState::FAIL, placement, parameters);
            if (onReward) onReward(success);
            s_lastTimeShowInter = Now();
        });
        return;
    }
    if (onReward) onReward(false);
}

bool KelvoAdsSdk::IsRewardedReady() { return s_adsManager && s_adsManager->IsRewardedReady(); }

void KelvoAdsSdk::ShowBanner(AdsBannerPosition position) {
    if (KelvoConfig::CONFIG.freeAds || !IsBannerOKToShow() || !s_adsManager) return;
    s_adsManager->SetBannerPosition(position);
    s_adsManager->ShowBanner();
}

void KelvoAdsSdk::ShowAppOpen(std::function<void()> actionComplete) {
    Engine::Journal::Count("ad", "app_open");
    // Captures actionComplete by reference, so it serves only the early exits; after the move into
    // the callback below it must not be used.
    auto complete = [&actionComplete] {
        if (actionComplete) actionComplete();
    };
    if (RemoteConfig::CONFIG.adsConfig.timeStartToShowAppOpen > SecondsSinceFirstOpen()) return complete();
    Engine::Log::Debug("s_lastTimeShowInter=" + TextOf(s_lastTimeShowInter.Get()));
    const float diff = Now() - s_lastTimeShowInter;
    // The gap counts only if the last show came later than kAppOpenGraceSeconds on the Now()
    // clock; an earlier stamp skips this check.
    if (s_lastTimeShowInter > kAppOpenGraceSeconds && diff < kAppOpenGapSeconds) {
        Engine::Log::Debug("AppOpen not show: Time diff to last interstitial show time is not enough " + Seconds(diff) +
                           "s");
        return complete();
    }
    if (!s_adsManager) return complete();
    s_lastTimeShowInter = Now();
    if (s_beforeShow) s_beforeShow();
    s_adsManager->ShowAppOpen([actionComplete = std::move(actionComplete)] {
        if (actionComplete) actionComplete();
        s_lastTimeShowInter = Now();
    });
}

// With both flags set, interstitials and banners are refused, unless freeAds makes
// ShowInterstitial return true, and ShowRewarded grants its reward without an ad.
void KelvoAdsSdk::SetDevelop() {
    _isRemoveAds = true;
    _isRemoveVideoAds = true;
}

void KelvoAdsSdk::SetRemoveAds(bool removeAds) { _isRemoveAds = removeAds; }

} // namespace Kelvo
