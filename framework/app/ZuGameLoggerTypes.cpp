/*
 * Gives the ad type and state enumerators their event text, as views of string literals that stay
 * valid for the whole run.
 */
#include "framework/app/ZuGameLoggerTypes.h"

namespace ZuSdk {

std::string_view ToString(GameLoggerAdsType type) {
    switch (type) {
        case GameLoggerAdsType::INTERSTITIAL: return "INTERSTITIAL";
        case GameLoggerAdsType::REWARDED: return "REWARDED";
        case GameLoggerAdsType::REWARDED_INTER: return "REWARDED_INTER";
        case GameLoggerAdsType::OPEN_ADS: return "OPEN_ADS";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UNKNOWN";
}

std::string_view ToString(GameLoggerAdsState state) {
    switch (state) {
        case GameLoggerAdsState::SHOW: return "SHOW";
        case GameLoggerAdsState::COMPLETE: return "COMPLETE";
        case GameLoggerAdsState::FAIL: return "FAIL";
    }
    return "UNKNOWN";
}

} // namespace ZuSdk
