#pragma once
// How coarse a timer display is. The coarsest unit shown holds the whole total: 3725 s shown
// as MINUS is 62:05, not 02:05.

namespace ZuSdk {

enum class ZuCountDownType { SECONDS = 0, MINUS = 1, HOURS = 2, DAYS = 3 };

// The granularity a span of `seconds` needs: DAYS from one day on, HOURS from one hour,
// MINUS from one minute, else SECONDS.
constexpr ZuCountDownType GranularityOf(int seconds) {
    if (seconds >= 86400) return ZuCountDownType::DAYS;
    if (seconds >= 3600) return ZuCountDownType::HOURS;
    if (seconds >= 60) return ZuCountDownType::MINUS;
    return ZuCountDownType::SECONDS;
}

// The larger of two granularities.
constexpr ZuCountDownType Wider(ZuCountDownType a, ZuCountDownType b) { return a > b ? a : b; }

} // namespace ZuSdk
