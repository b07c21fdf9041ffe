/*
 * Runs an open-ended count as a frame-by-frame sequence that writes the label whenever a whole
 * second is passed. SetSeconds sets the start value and the wait to the next whole second, and
 * StartCountUp hands both to Count. Every stop changes `run_`, and a Count holding an older number
 * ends at its next check. Returning from the background goes through SetSeconds and StartCountUp
 * again with the time away added.
 */
#include "framework/ui/ZuCountUpLite.h"

#include "framework/ui/ZuCountDownLite.h"
#include "framework/ui/ZuTimeText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace ZuSdk {

void ZuCountUpLite::OnDisable() {
    // Disabling only this component leaves the count running; it stops once the object itself is
    // inactive.
    if (!gameObject()->activeInHierarchy()) Stop();
}

void ZuCountUpLite::Stop() {
    if (count_) StopSequence(count_);
    count_ = {};
    ++run_;
    isCountDone = true;
}

void ZuCountUpLite::SetSeconds(float secondTemp) {
    Stop();
    background_.Clear();
    // Clamped before the cast, since converting an out-of-range float to int is undefined.
    const float value = std::isfinite(secondTemp) ? std::clamp(secondTemp, 0.0f, kZuMaxTimerSeconds) : 0.0f;
    seconds = static_cast<int>(value);
    secondReal = value;
    // Counting up, the next whole second lies ahead: 59.25 waits 0.75 s for 60.
    const float fraction = value - static_cast<float>(seconds);
    delay = fraction > 0 ? 1.0f - fraction : 0.0f;
    ShowTime();
}

void ZuCountUpLite::StartCountUp() {
    Stop();
    // Stop() has just changed `run_`, so this count gets a number that no earlier one holds.
    count_ = StartSequence(Count(run_));
}

void ZuCountUpLite::StopCountUp() { Stop(); }

float ZuCountUpLite::GetSeconds() const { return secondReal > 0 ? secondReal : 0; }

Engine::Sequence ZuCountUpLite::Count(uint64_t run) {
    isCountDone = false;
    float wait = delay > 0 ? delay : 1.0f;
    co_await Engine::NextFrame{};
    while (run == run_) {
        const float dt = Engine::Time::deltaTime();
        wait -= dt;
        secondReal = std::min(secondReal + dt, kZuMaxTimerSeconds);
        // A long frame can pass several seconds: with wait 1 and dt 2.5 this steps twice and
        // leaves 0.5 to wait.
        while (wait <= 0) {
            seconds = std::min(seconds + 1, static_cast<int>(kZuMaxTimerSeconds));
            ShowTime();
            wait += 1.0f;
        }
        co_await Engine::NextFrame{};
    }
}

void ZuCountUpLite::ShowTime() {
    const ZuCountDownType type = autoChangeType ? Wider(typeCountDown, GranularityOf(seconds)) : typeCountDown;
    std::string text = ZuTimeText::Show(seconds, type, ZuTimeFormats::Colon(), false);
    if (showSecondText) text += "s";
    if (Engine::Text* label = txtCountDown.Get()) label->SetText(std::move(text));
}

void ZuCountUpLite::OnApplicationPause(bool pause) {
    if (pause) {
        background_.Leave(secondReal);
        return;
    }
    const auto away = background_.Return();
    if (!away || isCountDone) return;
    SetSeconds(static_cast<float>(static_cast<double>(away->seconds) + away->elapsed));
    StartCountUp();
}

} // namespace ZuSdk
