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

TimeState& S() {
    static TimeState s;
    return s;
}

} // namespace

float Time::deltaTime() { return S().inFixed ? S().fixedDelta : S().delta; }
float Time::unscaledDeltaTime() { return S().unscaledDelta; }
float Time::timeScale() { return S().scale; }
void Time::SetTimeScale(float scale) { S().scale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return S().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) { S().fixedDelta = std::max(0.0001f, seconds); }
double Time::time() { return S().scaledTotal; }
double Time::unscaledTime() { return S().unscaledTotal; }
double Time::realtimeSinceStartup() { return S().realtime; }
uint64_t Time::frameCount() { return S().frames; }

void Time::Reset() { S() = TimeState{}; }

void Time::BeginFrame(float unscaledDelta, double realtime) {
    TimeState& s = S();
    s.unscaledDelta = unscaledDelta;
    s.delta = unscaledDelta * s.scale;
    s.unscaledTotal += unscaledDelta;
    s.scaledTotal += s.delta;
    s.realtime = realtime;
    ++s.frames;
}

void Time::EnterFixedStep(bool inFixed) { S().inFixed = inFixed; }

} // namespace Engine
