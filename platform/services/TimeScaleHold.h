#pragma once
// TimeScaleHold: keeps the engine's time scale at 0 while something outside the game (a
// full-screen ad) covers it, the way a phone suspends an app under a system overlay.
//
// How it coordinates with Time::SetTimeScale, which the game keeps calling (a popup closing
// sets 1): while any hold is active the scale the game asks for is remembered, not obeyed.
// Enforce() - called by the holder at the start of the frame (Input phase) and again at its end
// (EndOfFrame phase) - reads the current scale; anything but 0 is taken as the game's latest
// wish, stored, and the scale put back to 0. When the last hold ends, the game's latest wish
// is restored. So a game that pauses (0) or resumes (1) under the ad finds its own choice in
// force afterwards, and no scaled time passes while the ad is up.
// Hazard: a scale set after the EndOfFrame phase (in OnDestroy during the deferred destruction,
// or in an OnApplicationPause handler between frames) is in force for the next frame's delta
// before the Input-phase Enforce sees it; the game sets its scale from Update and popups, so
// this does not arise in practice.
// Main thread only.

namespace Engine {

class TimeScaleHold {
public:
    TimeScaleHold() = default;
    TimeScaleHold(const TimeScaleHold&) = delete;
    TimeScaleHold& operator=(const TimeScaleHold&) = delete;
    ~TimeScaleHold() { Release(); }

    // Pauses scaled time; the first hold remembers the current scale. Holding twice is one hold.
    void Acquire();
    // Ends this hold; the last one restores the game's latest wish.
    void Release();
    bool held() const { return held_; }

    // See above: keeps the scale at 0 while any hold is active, remembering the game's wish.
    static void Enforce();
    static bool IsHeld();
    // The scale the game last asked for (the current scale when nothing holds).
    static float GameTimeScale();

private:
    bool held_ = false;
};

} // namespace Engine
