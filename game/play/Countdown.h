#pragma once
// Countdown: the seconds left of a gameplay timer. The owner counts it down with the frame
// time it chooses (scaled for play, unscaled for the ad offer), so a paused game stops it.
//
//   Countdown shield;
//   shield.Start(2);                       // 2 s
//   if (shield.Tick(dt)) EndShield();      // true once, in the frame it runs out
//
// A timer that runs out is not restarted by itself: Tick answers true once and then nothing
// until the next Start. Elapse is for a timer its owner restarts whenever it is due.

namespace Dino {

class Countdown {
public:
    constexpr Countdown() = default;
    constexpr explicit Countdown(float seconds) : remaining_(seconds) {}

    void Start(float seconds) { remaining_ = seconds; }
    // Seconds left; 0 or below once run out (below: by the overshoot of the last frame).
    float Remaining() const { return remaining_; }
    bool Running() const { return remaining_ > 0; }

    // While running, counts down by `dt`; true only in the call that reaches 0 or below.
    bool Tick(float dt) { return TickTo(0, dt); }
    // While above `mark` seconds, counts down by `dt`; true only in the call that reaches it.
    bool TickTo(float mark, float dt) {
        if (remaining_ <= mark) return false;
        remaining_ -= dt;
        return remaining_ <= mark;
    }
    // Counts down by `dt` even when already due; true whenever 0 or below afterwards.
    bool Elapse(float dt) {
        remaining_ -= dt;
        return remaining_ <= 0;
    }

private:
    float remaining_ = 0;
};

} // namespace Dino
