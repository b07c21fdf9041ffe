/*
 * Maps the logger enums to fixed text by switch. There is no default case, so compilers that check
 * enum switches can point out a newly added enumerator; a value outside the enum falls through to
 * "UNKNOWN". The returned pointers are string literals, which callers must not free.
 */
#include "sdk/GameLoggerTypes.h"

namespace Kelvo {

const char* ToString(GameLoggerLevelPlayState state) {
    switch (state) {
        case GameLoggerLevelPlayState::PLAY: return "PLAY";
        case GameLoggerLevelPlayState::WIN: return "WIN";
        case GameLoggerLevelPlayState::LOSE: return "LOSE";
    }
    return "UNKNOWN";
}

const char* ToString(GameLoggerAdsType type) {
    switch (type) {
        case GameLoggerAdsType::INTERSTITIAL: return "INTERSTITIAL";
        case GameLoggerAdsType::REWARDED: return "REWARDED";
        case GameLoggerAdsType::REWARDED_INTER: return "REWARDED_INTER";
        case GameLoggerAdsType::OPEN_ADS: return "OPEN_ADS";
    }
    return "UNKNOWN";
}

const char* ToString(GameLoggerAdsState state) {
    switch (state) {
        case GameLoggerAdsState::SHOW: return "SHOW";
        case GameLoggerAdsState::COMPLETE: return "COMPLETE";
        case GameLoggerAdsState::FAIL: return "FAIL";
    }
    return "UNKNOWN";
}

} // namespace Kelvo
