// The wall clock following the frame clock in fixed-step runs: still between frames, moved by
// frame time, with offsets on top, until a pin ends it.

#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "support/EngineFixture.h"

#include <chrono>
#include <thread>

using namespace Engine;

class WallClockFollowTest : public EngineTest::EngineFixture {};

constexpr int64_t kStart = 1'800'000'000'000;

TEST_F(WallClockFollowTest, FollowingTheFrameClockIgnoresRealTime) {
    Frames(3); // time run before following does not count
    WallClock::FollowFrameTime(kStart);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(WallClock::NowUnixMs(), kStart);
    Frames(25);
    EXPECT_EQ(WallClock::NowUnixMs(), kStart + 2500); // 25 frames of 0.1 s
    EXPECT_EQ(WallClock::NowUnixSeconds(), kStart / 1000 + 2);
}

TEST_F(WallClockFollowTest, AdvanceAddsToTheFollowedClockAndPinEndsIt) {
    WallClock::FollowFrameTime(kStart);
    Frames(10);
    WallClock::Advance(3600);
    EXPECT_EQ(WallClock::NowUnixMs(), kStart + 1000 + 3'600'000);
    Frames(10);
    EXPECT_EQ(WallClock::NowUnixMs(), kStart + 2000 + 3'600'000);
    WallClock::Pin(kStart);
    Frames(10);
    EXPECT_EQ(WallClock::NowUnixMs(), kStart);
}

TEST_F(WallClockFollowTest, SixtyFramesOfASixtiethAreOneSecond) {
    runtime_.reset();
    Engine::RuntimeConfig config;
    config.assetsDir = DINO_TEST_ASSETS;
    config.dataDir = dataDir();
    config.fixedFrameTime = 1.0f / 60.0f;
    config.seed = 1;
    runtime_ = std::make_unique<Engine::Runtime>(config);
    WallClock::FollowFrameTime(kStart);
    Frames(60);
    EXPECT_EQ(WallClock::NowUnixMs(), kStart + 1000);
    Frames(6000);
    EXPECT_EQ(WallClock::NowUnixMs(), kStart + 101'000);
}
