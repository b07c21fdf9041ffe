/*
 * Decides whether an open ad may show and passes the request to the installed manager. ShowOpenAd
 * answers through onClosed: at once for removed ads or a refusal, otherwise when the manager
 * reports back. InitAds must run first, since without a manager no ad is ever ready.
 */
#include "framework/app/ZuAdsSdk.h"

#include "framework/app/ZuAdsDebug.h"
#include "framework/app/ZuGameConfig.h"
#include "framework/app/ZuRemoteConfig.h"
#include "platform/engine/Journal.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"

namespace ZuSdk {
namespace {

float UnscaledNow() { return static_cast<float>(Engine::Time::unscaledTime()); }

} // namespace

void ZuAdsSdk::InitAds() {
    s_openAdCount = Engine::Settings::GetInt(kOpenAdsCountKey, 0);
    s_adsManager = std::make_shared<ZuAdsDebug>();
}

void ZuAdsSdk::ShowOpenAd(std::function<void(bool)> onClosed, const std::string& placement) {
    ++requestCount;
    Engine::Journal::Count("ad", placement);
    // Holds onClosed by reference, so it is for use within this call only; the manager's callback
    // below takes a copy because it may run later.
    const auto report = [&onClosed](bool shown) {
        if (onClosed) onClosed(shown);
    };
    if (_isRemoveAds) {
        report(true);
        return;
    }
    // The order matters: IsOpenAdOKToShow can use up one counted refusal, so a request too soon
    // after an interstitial stops before it.
    if (UnscaledNow() - s_lastTimeShowInter >= kSecondsAfterInter && IsOpenAdOKToShow() && IsOpenAdReady()) {
        ZuGameConfig::LogAds(GameLoggerAdsType::OPEN_ADS, GameLoggerAdsState::SHOW, placement, {});
        s_adsManager->ShowOpenAd([onClosed](bool shown) {
            s_lastTimeShowOpenAd = UnscaledNow();
            if (onClosed) onClosed(shown);
        });
        return;
    }
    report(false);
}

bool ZuAdsSdk::IsOpenAdOKToShow() {
    // With a minimum of 2 and a stored count of 0, two requests are refused, raising the count to
    // 2, and the third goes on to the interval rule.
    if (s_openAdCount < ZuRemoteConfig::CONFIG.minPlayStartShowOpenAd) {
        ++s_openAdCount;
        Engine::Settings::SetInt(kOpenAdsCountKey, s_openAdCount);
        Engine::Settings::Save();
        return false;
    }
    return !(ZuRemoteConfig::CONFIG.timeBetweenShowOpenAd > UnscaledNow() - s_lastTimeShowOpenAd);
}

bool ZuAdsSdk::IsOpenAdReady() { return s_adsManager && s_adsManager->IsOpenAdReady(); }

// The saved counter in Settings is kept, so the next InitAds reads it back.
void ZuAdsSdk::Reset() {
    s_adsManager.Get().reset();
    s_lastTimeShowInter = kTimeNever;
    s_isBannerLoaded = false;
    _isRemoveAds = false;
    _isRemoveVideoAds = false;
    s_openAdCount = 0;
    s_lastTimeShowOpenAd = kTimeNever;
    requestCount = 0;
}

} // namespace ZuSdk
