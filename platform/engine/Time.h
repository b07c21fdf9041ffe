#pragma once
// The engine clock. All gameplay and UI timing reads it; nothing reads SDL ticks directly.
// The runtime advances it once per frame; with a fixed frame time (headless runs) real time is
// the sum of frame times, so a run is reproducible.

#include <cstdint>

namespace Engine {

class Time {
public:
    // Seconds of the current frame, scaled by timeScale; inside FixedUpdate it is the fixed step.
    static float deltaTime();
    // Seconds of the current frame, ignoring timeScale.
    static float unscaledDeltaTime();
    // 0 freezes scaled time (gameplay timers, WaitSeconds, scaled tweens); 1 is normal speed.
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Scaled seconds since start-up.
    static double time();
    // Unscaled seconds since start-up, advanced per frame.
    static double unscaledTime();
    // Real seconds since start-up (the frame clock in fixed-step runs).
    static double realtimeSinceStartup();
    // Frames begun since start-up; the first frame is 1.
    static uint64_t frameCount();

private:
    friend class Runtime;
    static void Reset();
    static void BeginFrame(float unscaledDelta, double realtime);
    static void EnterFixedStep(bool inFixed);
};

} // namespace Engine
