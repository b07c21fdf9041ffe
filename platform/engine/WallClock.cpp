/*
 * Computes the current Unix time as a base instant plus an offset and splits instants into
 * calendar fields. The base is the system clock or a pinned instant, with elapsed frame time added
 * while following. Advance changes only the offset, whereas Pin, FollowFrameTime and Reset replace
 * the whole shared state.
 */
#include "platform/engine/WallClock.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>
#include <string>

namespace Engine {
namespace {

struct ClockState {
    // Set whenever followedFrom is, since following starts with a pin.
    std::optional<int64_t> pinnedMs;
    std::optional<double> followedFrom; // realtimeSinceStartup when following began
    int64_t offsetMs = 0;
};

ClockState& Clock() {
    static ClockState s;
    return s;
}

LocalDateTime FromTm(const std::tm& t, int ms) {
    // std::tm counts years from 1900 and months from 0.
    return LocalDateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, ms, t.tm_wday};
}

// Rounds down where plain division rounds toward zero, which matters before 1970: -1 ms becomes
// second -1 with 999 ms, not second 0 with -1 ms.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

} // namespace

int64_t WallClock::NowUnixMs() {
    const ClockState& s = Clock();
    int64_t base =
        s.pinnedMs
            ? *s.pinnedMs
            : std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
    if (s.followedFrom) base += std::llround((Time::realtimeSinceStartup() - *s.followedFrom) * 1000.0);
    return base + s.offsetMs;
}

int64_t WallClock::NowUnixSeconds() { return FloorDiv(NowUnixMs(), 1000); }

LocalDateTime WallClock::ToLocal(int64_t unixMs) {
    std::time_t secs = static_cast<std::time_t>(FloorDiv(unixMs, 1000));
    std::tm t{};
    localtime_r(&secs, &t);
    return FromTm(t, static_cast<int>(unixMs - FloorDiv(unixMs, 1000) * 1000));
}

LocalDateTime WallClock::ToUtc(int64_t unixMs) {
    std::time_t secs = static_cast<std::time_t>(FloorDiv(unixMs, 1000));
    std::tm t{};
    gmtime_r(&secs, &t);
    return FromTm(t, static_cast<int>(unixMs - FloorDiv(unixMs, 1000) * 1000));
}

LocalDateTime WallClock::LocalNow() { return ToLocal(NowUnixMs()); }
LocalDateTime WallClock::UtcNow() { return ToUtc(NowUnixMs()); }

void WallClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) {
        Log::Warning("clock: a step of " + std::to_string(seconds) + " seconds is not a time; the clock stays");
        return;
    }
    // In doubles, so that neither the step nor the sum can overflow before the limit applies.
    ClockState& s = Clock();
    const double base = static_cast<double>(NowUnixMs() - s.offsetMs); // the pinned or the system instant
    const double wanted = static_cast<double>(s.offsetMs) + seconds * 1000.0;
    const double limit = static_cast<double>(kMaxOffsetMs);
    // The limit applies to the resulting time, not to the offset alone: with a base of 100 and a
    // limit of 1000, the offset may run from -1100 to 900.
    const double clamped = std::clamp(wanted, -limit - base, limit - base);
    if (clamped != wanted)
        Log::Warning("clock: a step of " + std::to_string(seconds) + " seconds goes past the supported range; " +
                     "the clock stops at its end");
    s.offsetMs = static_cast<int64_t>(clamped);
}

void WallClock::Pin(int64_t unixMs) {
    const int64_t clamped = std::clamp(unixMs, -kMaxOffsetMs, kMaxOffsetMs);
    if (clamped != unixMs) Log::Warning("clock: pinned instant out of the supported range; limited");
    // Drops earlier offsets and any following, so the clock reads exactly the pinned instant.
    Clock() = ClockState{};
    Clock().pinnedMs = clamped;
}
void WallClock::FollowFrameTime(int64_t startUnixMs) {
    // Pin has to come first, because it resets the state and would erase followedFrom.
    Pin(startUnixMs);
    Clock().followedFrom = Time::realtimeSinceStartup();
}
void WallClock::Reset() { Clock() = ClockState{}; }

} // namespace Engine
