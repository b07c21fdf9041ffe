/*
 * Holds the clock in one static state: BeginFrame advances it from a frame length and a real time,
 * and the accessors return what is stored there. Between EnterFixedStep(true) and
 * EnterFixedStep(false), deltaTime gives the fixed step instead of the frame's.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace Engine {
namespace {

struct TimeState {
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    float fixedDelta = 0.02f;
    double scaledTotal = 0;
    double unscaledTotal = 0;
    double realtime = 0;
    uint64_t frames = 0;
    bool inFixed = false;
};

TimeState& Times() {
    static TimeState s;
    return s;
}

} // namespace

float Time::deltaTime() { return Times().inFixed ? Times().fixedDelta : Times().delta; }
float Time::unscaledDeltaTime() { return Times().unscaledDelta; }
float Time::timeScale() { return Times().scale; }
// Clamped because a negative scale would run scaled time backwards.
void Time::SetTimeScale(float scale) { Times().scale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return Times().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) { Times().fixedDelta = std::max(0.0001f, seconds); }
double Time::time() { return Times().scaledTotal; }
double Time::unscaledTime() { return Times().unscaledTotal; }
double Time::realtimeSinceStartup() { return Times().realtime; }
uint64_t Time::frameCount() { return Times().frames; }

// Also puts the time scale and the fixed step back to their defaults.
void Time::Reset() { Times() = TimeState{}; }

void Time::BeginFrame(float unscaledDelta, double realtime) {
    TimeState& s = Times();
    s.unscaledDelta = unscaledDelta;
    // Takes the scale as it is now, so a later change waits for the next frame: 0.02 s at scale
    // 0.5 gives 0.01.
    s.delta = unscaledDelta * s.scale;
    s.unscaledTotal += unscaledDelta;
    s.scaledTotal += s.delta;
    s.realtime = realtime;
    ++s.frames;
}

void Time::EnterFixedStep(bool inFixed) { Times().inFixed = inFixed; }

} // namespace Engine
