/*
 * Restores the stored launch time and play counter, starts the SDK's services and turns game and
 * ad events into log entries. RuntimeInit has to come first: it loads countPlay, which both
 * logging methods send, and sets isInitialized, without which they send nothing. Each logging
 * method then passes its own throttle, appends its fields to the caller's pairs and hands the
 * array to KelvoLog. Certain ad events go on to analytics and attribution.
 */
#include "sdk/KelvoSdk.h"

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/AppUtils.h"
#include "sdk/AttributionManager.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/KelvoConfig.h"
#include "sdk/KelvoLog.h"
#include "sdk/SplashFlag.h"

#include <limits>
#include <charconv>
#include <exception>

namespace Kelvo {
namespace {

// Moves `last` only when an event gets through, so a burst of dropped events cannot prolong the
// wait: after a pass at 10.0, one at 12.9 is dropped and one at 13.0 passes.
bool Throttled(float& last) {
    const float now = static_cast<float>(Engine::Time::unscaledTime());
    if (now - last < KelvoSdk::kLogThrottleSeconds) return true;
    last = now;
    return false;
}

} // namespace

void KelvoSdk::RuntimeInit() {
    Engine::Log::Debug("Kelvo SDK RuntimeInit");
    const std::string stored = Engine::Settings::GetString(kPrefTimeFirstOpen, "0");
    int64_t first = 0;
    auto [ptr, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), first);
    // The whole text must be one non-negative number: "12x" leaves characters unread and is
    // refused, as is "-5". The resulting zero is then handled as a first launch.
    if (ec != std::errc() || ptr != stored.data() + stored.size() || first < 0) {
        Engine::Log::Warning(std::string(kPrefTimeFirstOpen) + " is damaged; counting this launch as the first");
        first = 0;
    }
    timeFirstOpen = first;
    if (timeFirstOpen == 0) {
        timeFirstOpen = AppUtils::CurrentTimeSeconds();
        Engine::Settings::SetString(kPrefTimeFirstOpen, std::to_string(timeFirstOpen));
    }
    countPlay = Engine::Settings::GetInt(kPrefCountPlay, 0);
    if (countPlay < 0) {
        Engine::Log::Warning(std::string(kPrefCountPlay) + " " + std::to_string(countPlay) +
                             " is out of range; using 0");
        countPlay = 0;
    }
    if (!SplashFlag::IsRaised()) return;

    try {
        KelvoConfig::Init();
        KelvoLog::Init();
        // A false result ends start-up with isInitialized still false, so LogPlay only counts and
        // LogAds does nothing.
        if (!AttributionManager::Init()) return;
        AnalyticsManager::Init();
        KelvoAdsSdk::InitAds();
        // Set last, so an exception in an earlier step leaves event logging off.
        isInitialized = true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Kelvo SDK start-up failed: ") + e.what() + "; running without the SDK");
    }
}

void KelvoSdk::LogPlay(GameLoggerLevelPlayState state, KeyValues keyValues) {
    if (state == GameLoggerLevelPlayState::PLAY) {
        // Stops at the largest count rather than wrapping to a negative one.
        if (countPlay < std::numeric_limits<int>::max()) ++countPlay;
        Engine::Settings::SetInt(kPrefCountPlay, countPlay);
    }
    // Tested after the counter is saved, so games are counted even without the SDK or when the
    // event is throttled.
    if (!isInitialized) return;
    if (Throttled(lastTimeLogPlay)) return;
    keyValues.insert(keyValues.end(), {std::string("countPlay"), int32_t{countPlay}, std::string("state"),
                                       std::string(ToString(state))});
    KelvoLog::Log("log_play", keyValues);
}

void KelvoSdk::LogAds(GameLoggerAdsType adsType, GameLoggerAdsState state, const std::string& placement,
                      KeyValues keyValues) {
    if (!isInitialized) return;
    if (Throttled(lastTimeLogAds)) return;
    keyValues.insert(keyValues.end(), {std::string("type"), std::string(ToString(adsType)), std::string("state"),
                                       std::string(ToString(state)), std::string("placement"), placement,
                                       std::string("countPlay"), int32_t{countPlay}});
    KelvoLog::Log("log_ads", keyValues);
    if (adsType == GameLoggerAdsType::INTERSTITIAL && state == GameLoggerAdsState::SHOW) {
        AnalyticsManager::Log("ad_show_interstitial");
        AttributionManager::ShowInterstitial();
    } else if (adsType == GameLoggerAdsType::REWARDED && state == GameLoggerAdsState::SHOW) {
        AnalyticsManager::Log("ad_show_rewarded");
        AttributionManager::ShowRewarded();
    } else if (adsType == GameLoggerAdsType::REWARDED && state == GameLoggerAdsState::COMPLETE) {
        AnalyticsManager::Log("ad_complete_rewarded");
        AttributionManager::CompleteRewarded();
    }
}

} // namespace Kelvo
