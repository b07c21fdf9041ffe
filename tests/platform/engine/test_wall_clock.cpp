/*
 * Checks how the wall clock behaves when a pinned time is pushed to or past the ends of its range.
 * A test pins the clock, moves it with Advance and reads it back, so the expected results are
 * exact and do not depend on real time. The clock is reached through static calls and keeps its
 * state between tests, which is why the fixture resets it in TearDown.
 */
#include "platform/engine/WallClock.h"

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

class WallClockTest : public ::testing::Test {
protected:
    void TearDown() override { WallClock::Reset(); }
    ConsoleMute mute_;
};

TEST_F(WallClockTest, HugeStepsStopAtTheEndOfTheRangeAndOthersAreIgnored) {
    struct Case {
        const char* name;
        std::vector<double> steps;
        // Steps are in seconds but this is in milliseconds: 1000 + 90.5 * 1000 gives 91500 for the
        // ordinary step.
        int64_t expectedMs;
        const char* logged;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A step of 9.2e15 s is 9.2e18 ms, just under the int64 limit of about 9.22e18, so adding two
    // of them in plain int64 arithmetic would overflow. In the last row the excess is not
    // remembered: going back one second from the end lands exactly 1000 ms below it.
    const Case cases[] = {
        {"ordinary step", {90.5}, 1000 + 90500, ""},
        {"9.2e15 twice", {9.2e15, 9.2e15}, WallClock::kMaxOffsetMs, "supported range"},
        {"far back twice", {-9.2e15, -9.2e15}, -WallClock::kMaxOffsetMs, "supported range"},
        {"beyond int64 milliseconds", {1e300}, WallClock::kMaxOffsetMs, "supported range"},
        {"not a number", {nan}, 1000, "is not a time"},
        {"infinite", {inf}, 1000, "is not a time"},
        {"to the end and back", {9.2e15, -1}, WallClock::kMaxOffsetMs - 1000, "supported range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WallClock::Pin(1000);
        LogCapture log;
        for (double step : c.steps) WallClock::Advance(step);
        EXPECT_EQ(WallClock::NowUnixMs(), c.expectedMs);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        // The calendar conversion must also give a real month and day at both ends of the range.
        const LocalDateTime utc = WallClock::UtcNow();
        EXPECT_TRUE(utc.month >= 1 && utc.month <= 12 && utc.day >= 1 && utc.day <= 31);
    }
}

TEST_F(WallClockTest, PinnedInstantsAreLimitedToTheRange) {
    WallClock::Pin(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(WallClock::NowUnixMs(), WallClock::kMaxOffsetMs);
    WallClock::Advance(1e18);
    EXPECT_EQ(WallClock::NowUnixMs(), WallClock::kMaxOffsetMs);
    WallClock::Pin(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(WallClock::NowUnixMs(), -WallClock::kMaxOffsetMs);
}

} // namespace
} // namespace Engine
