#pragma once
// The framework's twins of the SDK's ad-event enumerations, and the Android build kind.

#include <string_view>

namespace ZuSdk {

enum class GameLoggerAdsType { INTERSTITIAL = 0, REWARDED = 1, REWARDED_INTER = 2, OPEN_ADS = 3 };
enum class GameLoggerAdsState { SHOW = 0, COMPLETE = 1, FAIL = 2 };
enum class AndroidBuildType { STORE = 0, WEBSITE = 1 };

// The enumerator names ("OPEN_ADS", "SHOW"), as the ad events carry them.
std::string_view ToString(GameLoggerAdsType type);
std::string_view ToString(GameLoggerAdsState state);

} // namespace ZuSdk
