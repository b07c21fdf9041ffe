/*
 * Keeps a countdown split over day, hour, minute and second values and ticks it from a sequence.
 * SetSeconds stops any count, splits the value and draws it; StartCountDown then runs Count, which
 * lowers the seconds, raises the phases and borrows from the coarser rows until none is left. Stop
 * and Complete raise run_, so Count can tell after a callback that it has been replaced. A return
 * from the background goes through SetSeconds and StartCountDown again.
 */
#include "framework/ui/ZuCountDown.h"

#include "framework/ui/ZuCountDownLite.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace ZuSdk {

void ZuCountDown::OnDisable() {
    if (!gameObject()->activeInHierarchy()) Stop();
}

// Cancelling the fade matters as much as ending the count: a fade still running would overwrite
// the alpha that SetSeconds sets next.
void ZuCountDown::Stop() {
    if (count_) StopSequence(count_);
    count_ = {};
    ++run_;
    isCounDown = false;
    if (fade_ > 0) Engine::Tween::Cancel(fade_);
    fade_ = 0;
}

// Built from the rows, so a fractional start counts as the next whole second; the LL factors make
// the products 64-bit.
int64_t ZuCountDown::TotalSeconds() const { return days * 86400LL + hours * 3600LL + minus * 60LL + seconds; }

void ZuCountDown::SetSeconds(float secondTemp) {
    Stop();
    background_.Clear();
    isCountDone = false;
    const float value = std::isfinite(secondTemp) ? std::clamp(secondTemp, 0.0f, kZuMaxTimerSeconds) : 0.0f;
    // Both phases are judged on the exact value, so 10.5 s with a limit of 10 is not special yet.
    // A value already within the limit sets the flag here without raising OnShowSpecial, as Count
    // raises it only when it turns the flag on itself.
    isShowSpecial = timeShowSpecial > 0 && value <= static_cast<float>(timeShowSpecial);
    isShowed = timeShowCanvas <= 0 || value <= static_cast<float>(timeShowCanvas);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = isShowed ? 1.0f : 0.0f;
    secondReal = value;
    int whole = static_cast<int>(value);
    delay = value - static_cast<float>(whole);
    // Rounded up before splitting, so 119.5 s shows 02:00 rather than 01:60.
    if (delay > 0) whole += 1;
    days = hours = minus = seconds = 0;
    switch (type) {
        case ZuCountDownType::SECONDS: seconds = whole; break;
        case ZuCountDownType::MINUS:
            minus = whole / 60;
            seconds = whole % 60;
            break;
        case ZuCountDownType::HOURS:
            hours = whole / 3600;
            minus = whole % 3600 / 60;
            seconds = whole % 60;
            break;
        case ZuCountDownType::DAYS:
            // 90061 s splits into 1 day, 1 hour, 1 minute and 1 second.
            days = whole / 86400;
            hours = whole % 86400 / 3600;
            minus = whole % 3600 / 60;
            seconds = whole % 60;
            break;
    }
    ShowRows(false);
}

void ZuCountDown::ShowRows(bool isAnim) {
    if (!itemDays.empty()) SetText(days, itemDays, isAnim);
    if (!itemHours.empty()) SetText(hours, itemHours, isAnim);
    if (!itemMins.empty()) SetText(minus, itemMins, isAnim);
    SetText(seconds, itemSecs, isAnim);
}

void ZuCountDown::SetText(int num, const Cells& texts, bool isAnim) {
    // Without a special phase the cells keep whatever colour they already have.
    if (timeShowSpecial > 0) {
        const Engine::Color& color = isShowSpecial ? colorSpecial : colorNormal;
        for (const auto& cell : texts)
            if (ZuClockItem* c = cell.Get()) c->SetColor(color);
    }
    ZuShowOnCells(num, texts, isAnim);
}

// Count redraws only the rows whose value changes, so the others would keep the normal colour if
// the phase change did not paint all four.
void ZuCountDown::Recolor() {
    const Engine::Color& color = isShowSpecial ? colorSpecial : colorNormal;
    for (const Cells* row : {&itemDays, &itemHours, &itemMins, &itemSecs})
        for (const auto& cell : *row)
            if (ZuClockItem* c = cell.Get()) c->SetColor(color);
}

void ZuCountDown::StartCountDown() {
    if (!gameObject()->activeInHierarchy()) return;
    Stop();
    // Stop has just raised run_, so the new Count gets the current number and any earlier one is
    // stale.
    count_ = StartSequence(Count(run_));
}

void ZuCountDown::StopCountDown() { Stop(); }

float ZuCountDown::GetSeconds() const { return secondReal > 0 ? secondReal : 0; }

void ZuCountDown::Complete() {
    // The borrowing that ends a count leaves -1 in the rows it passed through.
    days = std::max(days, 0);
    hours = std::max(hours, 0);
    minus = std::max(minus, 0);
    seconds = std::max(seconds, 0);
    isCountDone = true;
    isCounDown = false;
    secondReal = 0;
    // The handle is dropped and all state settled before the event, so a listener can set and
    // start the widget again without Stop acting on the sequence that is still raising it.
    count_ = {};
    ++run_;
    OnCountDownComplete.Invoke();
}

Engine::Sequence ZuCountDown::Count(uint64_t run) {
    isCounDown = true;
    float wait = delay > 0 ? delay : 1.0f;
    co_await Engine::NextFrame{};
    while (true) {
        const float dt = Engine::Time::deltaTime();
        wait -= dt;
        secondReal -= dt;
        while (wait <= 0) {
            // This may reach -1 before the borrow below, yet the total is already right: 1 minute
            // and -1 second make 59.
            seconds -= 1;
            // The phases compare the whole rest, not the seconds row.
            const int64_t left = TotalSeconds();
            if (timeShowSpecial > 0 && !isShowSpecial && timeShowSpecial >= left) {
                isShowSpecial = true;
                Recolor();
                OnShowSpecial.Invoke();
                // The listener may have set, stopped or restarted the widget; going on would tick
                // the new values from the old run.
                if (run != run_) co_return;
            }
            if (canvasGroup && timeShowCanvas > 0 && !isShowed && timeShowCanvas >= left) {
                isShowed = true;
                // The callback holds its own reference and looks the group up again, as it runs
                // after this scope has moved on.
                const Engine::Ref<Engine::CanvasGroup> group = canvasGroup;
                fade_ = Engine::Tween::Alpha(group.Get(), 1.0f, 0.25f)
                            .SetFrom(0.0f)
                            .SetLink(this)
                            .OnComplete([group] {
                                if (Engine::CanvasGroup* g = group.Get()) g->alpha = 1;
                            })
                            .id();
            }
            // Each row that falls below 0 borrows from the next one, up to the coarsest that
            // `type` counts; when that one runs out too, the count is over. As HOURS, 01:00:00
            // takes the minutes to -1 and the hours to 0, then refills both lower rows to give
            // 00:59:59.
            if (seconds < 0) {
                bool more = type != ZuCountDownType::SECONDS;
                if (more && --minus < 0) {
                    more = type != ZuCountDownType::MINUS;
                    if (more && --hours < 0) {
                        more = type != ZuCountDownType::HOURS && --days >= 0;
                        if (more) {
                            if (!itemDays.empty()) SetText(days, itemDays, true);
                            hours = 23;
                        }
                    }
                    if (more) {
                        if (!itemHours.empty()) SetText(hours, itemHours, true);
                        minus = 59;
                    }
                }
                if (!more) {
                    Complete();
                    co_return;
                }
                if (!itemMins.empty()) SetText(minus, itemMins, true);
                seconds = 59;
            }
            SetText(seconds, itemSecs, true);
            // Adding to the remainder instead of resetting it carries a late frame's overshoot
            // into the next second.
            wait += 1.0f;
        }
        co_await Engine::NextFrame{};
    }
}

ZuCountDown::ListenerTokens ZuCountDown::AddListener(std::function<void()> done, std::function<void()> special) {
    ListenerTokens tokens;
    // A skipped function leaves its token at 0, which RemoveListener passes over.
    if (done) tokens.done = OnCountDownComplete.AddListener(std::move(done));
    if (special) tokens.special = OnShowSpecial.AddListener(std::move(special));
    return tokens;
}

void ZuCountDown::RemoveListener(ListenerTokens tokens) {
    if (tokens.done) OnCountDownComplete.RemoveListener(tokens.done);
    if (tokens.special) OnShowSpecial.RemoveListener(tokens.special);
}

void ZuCountDown::OnApplicationPause(bool paused) {
    if (paused) {
        background_.Leave(static_cast<double>(TotalSeconds()));
        return;
    }
    const auto away = background_.Return();
    if (!away || !gameObject()->activeInHierarchy() || !isCounDown) return;
    isCounDown = false;
    const double remaining = std::max(away->seconds - away->elapsed, 0.0);
    // With 90 s shown and 30 s away, the count is set to 60 and restarted.
    SetSeconds(static_cast<float>(remaining));
    if (remaining > 0) {
        StartCountDown();
    } else {
        // No Count is running after SetSeconds, so a countdown that ran out while away has to be
        // completed here.
        isCountDone = true;
        OnCountDownComplete.Invoke();
    }
}

} // namespace ZuSdk
