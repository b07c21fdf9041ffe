#pragma once
// The kinds and states that the SDK's play and ad events carry, with their wire names.

namespace Kelvo {

enum class GameLoggerLevelPlayState { PLAY = 0, WIN = 1, LOSE = 2 };
enum class GameLoggerAdsType { INTERSTITIAL = 0, REWARDED = 1, REWARDED_INTER = 2, OPEN_ADS = 3 };
enum class GameLoggerAdsState { SHOW = 0, COMPLETE = 1, FAIL = 2 };

// The enumerator's name ("PLAY", "REWARDED_INTER", "FAIL"); "UNKNOWN" for other values.
const char* ToString(GameLoggerLevelPlayState state);
const char* ToString(GameLoggerAdsType type);
const char* ToString(GameLoggerAdsState state);

} // namespace Kelvo
