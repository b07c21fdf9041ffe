#pragma once
// The wall clock (Unix time and the device's local time). Tests and automation scripts can
// move it forward or pin it, to cross day boundaries and offline periods without waiting.
// A fixed-step run makes it follow the frame clock, so that what reads it (first-open age, ad
// pacing, offline time) sees the same instants at the same frames however busy the machine is.

#include <cstdint>

namespace Engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1; // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;
    int dayOfWeek = 4; // 0 = Sunday
};

class WallClock {
public:
    static int64_t NowUnixMs();
    static int64_t NowUnixSeconds();
    // Local time of the device's time zone at NowUnixMs().
    static LocalDateTime LocalNow();
    static LocalDateTime UtcNow();
    static LocalDateTime ToLocal(int64_t unixMs);
    static LocalDateTime ToUtc(int64_t unixMs);

    // How far Advance and Pin may move the clock from the Unix epoch: about ±4,000 years, so
    // every instant stays a valid calendar time and no sum of steps overflows.
    static constexpr int64_t kMaxOffsetMs = 4000LL * 366 * 24 * 3600 * 1000;

    // Moves the clock forward (or back) from now on; offsets add up. A step that would take the
    // clock beyond kMaxOffsetMs stops there, and a step that is not a finite number is ignored,
    // each with a log line.
    static void Advance(double seconds);
    // Pins the clock to a fixed instant (limited to ±kMaxOffsetMs); Advance still moves it.
    // Reset() returns to the system clock.
    static void Pin(int64_t unixMs);
    // From now on the clock reads `startUnixMs` plus the frame time run since this call
    // (Time::realtimeSinceStartup), plus Advance offsets. Pin and Reset end it.
    static void FollowFrameTime(int64_t startUnixMs);
    static void Reset();
};

} // namespace Engine
