/*
 * Counts a single number of seconds down and writes it as text on one label. SetSeconds stops and
 * shows a value, StartCountDown launches Count, and each tick calls OnChangeNumber, then ShowTime,
 * which also opens the special phase. Callbacks may set or stop the widget, so run_ is compared
 * after those raised mid-work, and the old run gives way if it changed.
 */
#include "framework/ui/ZuCountDownLite.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace ZuSdk {

// Compares the squared distance over all four channels, so colours less than about 0.00001 apart
// count as equal despite rounding.
bool ZuSameColor(const Engine::Color& a, const Engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void ZuCountDownLite::Awake() {
    // Replaces all five patterns, whatever they held before.
    const ZuTimeFormats f = showHms ? ZuTimeFormats::Hms() : ZuTimeFormats::Colon();
    formatDay = f.formatDay;
    formatHour = f.formatHour;
    formatMin = f.formatMin;
    formatDay2 = f.formatDay2;
    formatHour2 = f.formatHour2;
}

void ZuCountDownLite::OnDisable() {
    // A deactivated object ends its sequences: the count is over.
    if (!gameObject()->activeInHierarchy()) Stop();
}

void ZuCountDownLite::Stop() {
    if (count_) StopSequence(count_);
    count_ = {};
    ++run_;
    // Marks a stopped widget as done, so a return from the background does not revive it.
    isCountDone = true;
}

void ZuCountDownLite::SetLabelColor(const Engine::Color& color) {
    if (Engine::Text* label = txtCountDown.Get()) label->color = color;
}

void ZuCountDownLite::SetSeconds(float secondTemp) {
    Stop();
    background_.Clear();
    // Leaving the special phase before ShowTime lets the new value enter it again, which may raise
    // OnShowSpecial from within this call.
    if (isShowSpecial) {
        SetLabelColor(colorNormal);
        isShowSpecial = false;
    }
    const float value = std::isfinite(secondTemp) ? std::clamp(secondTemp, 0.0f, kZuMaxTimerSeconds) : 0.0f;
    seconds = static_cast<int>(value);
    secondReal = value;
    delay = value - static_cast<float>(seconds);
    // 9.5 s shows 10 and keeps a delay of 0.5, the wait before the first tick to 9.
    if (delay > 0) seconds += 1;
    ShowTime();
}

void ZuCountDownLite::StartCountDown() {
    if (seconds < 0) {
        seconds = 0;
        secondReal = 0;
    }
    if (isShowSpecial) {
        SetLabelColor(colorNormal);
        isShowSpecial = false;
    }
    const uint64_t before = run_;
    ShowTime();
    if (run_ != before) return; // OnShowSpecial set the widget anew
    Stop();
    // Must follow Stop, which raises run_; a number taken earlier would make Count end at its
    // first tick.
    count_ = StartSequence(Count(run_));
}

void ZuCountDownLite::StopCountDown() { Stop(); }

float ZuCountDownLite::GetSeconds() const { return secondReal > 0 ? secondReal : 0; }

Engine::Sequence ZuCountDownLite::Count(uint64_t run) {
    isCountDone = false;
    float wait = delay > 0 ? delay : 1.0f;
    co_await Engine::NextFrame{};
    while (true) {
        const float dt = Engine::Time::deltaTime();
        wait -= dt;
        secondReal -= dt;
        // The overshoot carries into the next second, so long counts keep pace with real time.
        while (wait <= 0) {
            seconds = std::max(seconds - 1, 0);
            // Listeners hear the new number before the label shows it.
            if (OnChangeNumber) OnChangeNumber(seconds);
            if (run != run_) co_return;
            ShowTime();
            if (run != run_) co_return;
            if (seconds > 0) {
                wait += 1.0f;
                continue;
            }
            // The count ends on reaching 0, so a start at 3 ticks 2, 1, 0 and completes after 3 s.
            // State is settled and the handle dropped first, leaving the callback free to start a
            // new count.
            isCountDone = true;
            secondReal = 0;
            count_ = {};
            ++run_;
            if (OnCountDownComplete) OnCountDownComplete();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void ZuCountDownLite::ShowTime() {
    const ZuCountDownType type = autoChangeType ? Wider(typeCountDown, GranularityOf(seconds)) : typeCountDown;
    std::string text =
        ZuTimeText::Show(seconds, type, {formatDay, formatHour, formatMin, formatDay2, formatHour2}, only2Value);
    if (timeShowSpecial > 0 && !isShowSpecial && timeShowSpecial >= seconds) {
        SetLabelColor(colorSpecial);
        // Set before the callback, so a ShowTime nested in it does not raise the phase a second
        // time.
        isShowSpecial = true;
        const uint64_t before = run_;
        if (OnShowSpecial) OnShowSpecial();
        if (run_ != before) return; // the callback set or stopped the widget: its text stands
    }
    if (showSecondText) text += "s";
    if (Engine::Text* label = txtCountDown.Get()) label->SetText(std::move(text));
}

void ZuCountDownLite::ShowTextOnly(const std::string& str, bool isSpecial) {
    Stop();
    isShowSpecial = isSpecial;
    seconds = 0;
    secondReal = 0;
    SetLabelColor(isSpecial ? colorSpecial : colorNormal);
    if (Engine::Text* label = txtCountDown.Get()) label->SetText(str);
}

void ZuCountDownLite::ShowTextOnly(const std::string& str, Engine::Color cText) {
    Stop();
    // Flagged special whatever the colour, so the next SetSeconds or StartCountDown puts
    // colorNormal back.
    isShowSpecial = true;
    seconds = 0;
    secondReal = 0;
    SetLabelColor(cText);
    if (Engine::Text* label = txtCountDown.Get()) label->SetText(str);
}

void ZuCountDownLite::SetColor(Engine::Color cText, bool stopAll) {
    if (stopAll) {
        Stop();
        seconds = 0;
        secondReal = 0;
    }
    // Any colour other than the normal one counts as special: it is undone by the next SetSeconds
    // or StartCountDown, and until then ShowTime does not raise OnShowSpecial.
    isShowSpecial = !ZuSameColor(cText, colorNormal);
    SetLabelColor(cText);
}

void ZuCountDownLite::OnApplicationPause(bool pause) {
    if (!reloadAffterPause) return;
    if (pause) {
        background_.Leave(secondReal);
        return;
    }
    const auto away = background_.Return();
    if (!away || isCountDone) return;
    // 45 s left and 60 s away give 0 rather than -15; the callback is then called from here, since
    // no count is started to reach it.
    const float remaining = static_cast<float>(std::max(static_cast<double>(away->seconds) - away->elapsed, 0.0));
    SetSeconds(remaining);
    if (remaining > 0)
        StartCountDown();
    else if (OnCountDownComplete)
        OnCountDownComplete();
}

} // namespace ZuSdk
