#pragma once
// Local times as the save record and the settings store keep them: 14-digit text
// "yyyyMMddHHmmss" (four-digit Gregorian year, month, day, 24-hour clock, minute, second) on the
// device's local clock, independent of the locale.

#include "platform/engine/WallClock.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZuSdk {

struct ZuLocalTime {
    // "yyyyMMddHHmmss" of `time`; milliseconds are dropped.
    static std::string Format(const Engine::LocalDateTime& time);
    // The local time "yyyyMMddHHmmss" of the wall clock now.
    static std::string Now();
    // Exactly 14 ASCII digits naming a real calendar instant (year 0001-9999, day within its
    // month, leap years honoured, hour 0-23, minute and second 0-59); nullopt otherwise.
    // Milliseconds are 0; dayOfWeek is filled in.
    static std::optional<Engine::LocalDateTime> Parse(std::string_view text);
    // `to` − `from` in seconds, milliseconds included, counted on the calendar of local times
    // (a daylight-saving change in between is not corrected for). Negative when `to` is earlier.
    static double SecondsBetween(const Engine::LocalDateTime& from, const Engine::LocalDateTime& to);
};

} // namespace ZuSdk
