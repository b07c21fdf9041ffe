/*
 * Shows a count as minutes and seconds on flip cells and lowers it in whole steps from a sequence.
 * Setup clamps the value, draws it without a flip and starts Count with a new run number, so a
 * Count holding an older number ends at its next check.
 */
#include "framework/ui/ZuClock.h"

#include "framework/ui/ZuCountDownLite.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace ZuSdk {

void ZuClock::OnDisable() {
    if (!gameObject()->activeInHierarchy()) {
        ++run_;
        counting_ = false;
    }
}

void ZuClock::Setup(float seconds) {
    countdown = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kZuMaxTimerSeconds) : 0.0f;
    ShowTime(false);
    if (count_) StopSequence(count_);
    count_ = StartSequence(Count(++run_));
}

void ZuClock::ShowTime(bool isAnim) {
    // Below zero (the last step) the clock keeps showing 00:00.
    const float left = countdown > 0 ? std::fmod(countdown, 3600.0f) : 0.0f;
    // 3725 s leaves 125 once the whole hour is gone, shown as 02:05.
    const int minutes = static_cast<int>(left / 60);
    const int secs = static_cast<int>(left - static_cast<float>(minutes) * 60);
    SetText(minutes, itemMins, isAnim);
    SetText(secs, itemSecs, isAnim);
}

Engine::Sequence ZuClock::Count(uint64_t run) {
    counting_ = true;
    float wait = 1.0f;
    co_await Engine::NextFrame{};
    while (run == run_) {
        wait -= Engine::Time::deltaTime();
        // Catches up after a long frame: 0.2 left to wait and a frame of 1.5 s give -1.3, so two
        // steps run and 0.7 remains.
        while (wait <= 0) {
            countdown -= 1;
            ShowTime(true);
            if (countdown < 0) {
                counting_ = false;
                co_return;
            }
            wait += 1.0f;
        }
        co_await Engine::NextFrame{};
    }
}

} // namespace ZuSdk
