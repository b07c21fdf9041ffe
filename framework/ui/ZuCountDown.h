#pragma once
// ZuCountDown: a countdown on rows of two-digit flip cells (ZuClockItem) for days, hours,
// minutes and seconds, with events, a special colour and a fade-in near the end.
//
// `type` picks the rows that count: the coarsest one holds the whole rest of the total, so
// 3725 s as MINUS is 62:05 and as HOURS 01:02:05. The day, hour and minute rows may be left
// empty; a row shows 0-99 (see ZuTwoDigits). A fractional start shows the next whole second
// and waits the fraction first. Each tick (scaled time) lowers the seconds, borrowing from
// the rows above; the count completes one second after 00 is shown, raising
// OnCountDownComplete. The special phase (colorSpecial on every row, OnShowSpecial) begins
// when at most `timeShowSpecial` seconds are left; with a canvasGroup and `timeShowCanvas`
// the widget stays invisible until at most that many seconds are left, then fades in over
// 0.25 s. After the background a running count takes off the wall-clock time spent away.

#include "framework/ui/ZuBackgroundTime.h"
#include "framework/ui/ZuClockItem.h"
#include "framework/ui/ZuCountDownType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiEvent.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ZuSdk {

class ZuCountDown : public Engine::Behaviour {
public:
    using Cells = std::vector<Engine::Ref<ZuClockItem>>; // [tens, ones]

    // --- set in the template ---
    Cells itemSecs, itemMins, itemHours, itemDays;
    ZuCountDownType type = ZuCountDownType::SECONDS;
    Engine::Color colorNormal{1, 1, 1, 1};
    Engine::Color colorSpecial{1, 0.035f, 0.05f, 1};
    int timeShowSpecial = 0; // 0: never special
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    int timeShowCanvas = 0; // 0: always visible
    // --- state ---
    bool isShowSpecial = false;
    bool isShowed = false;
    Engine::UiEvent<> OnShowSpecial;
    Engine::UiEvent<> OnCountDownComplete;
    int days = 0, hours = 0, minus = 0, seconds = 0; // the rows' values
    float delay = 0;                                 // fraction waited before the first tick
    float countdownTest = 0;                         // developers' value for Test()
    bool isCountDone = false;
    bool isCounDown = false; // counting
    float secondReal = 0;    // exact seconds left

    template <class B>
    static void Reflect(B& b) {
        b.Field("itemSecs", &ZuCountDown::itemSecs)
            .Field("itemMins", &ZuCountDown::itemMins)
            .Field("itemHours", &ZuCountDown::itemHours)
            .Field("itemDays", &ZuCountDown::itemDays)
            .Field("countDownType", &ZuCountDown::type) // "type" names the component in templates
            .Field("colorNormal", &ZuCountDown::colorNormal)
            .Field("colorSpecial", &ZuCountDown::colorSpecial)
            .Field("timeShowSpecial", &ZuCountDown::timeShowSpecial)
            .Field("canvasGroup", &ZuCountDown::canvasGroup)
            .Field("timeShowCanvas", &ZuCountDown::timeShowCanvas)
            .Field("isShowSpecial", &ZuCountDown::isShowSpecial)
            .Field("isShowed", &ZuCountDown::isShowed)
            .Field("days", &ZuCountDown::days)
            .Field("hours", &ZuCountDown::hours)
            .Field("minus", &ZuCountDown::minus)
            .Field("seconds", &ZuCountDown::seconds)
            .Field("delay", &ZuCountDown::delay)
            .Field("countdownTest", &ZuCountDown::countdownTest)
            .Field("isCountDone", &ZuCountDown::isCountDone)
            .Field("isCounDown", &ZuCountDown::isCounDown)
            .Field("secondReal", &ZuCountDown::secondReal);
    }

    // Stops and shows `secondTemp` (negative or non-finite: 0) on the rows without animation.
    void SetSeconds(float secondTemp);
    // Counts down from what is shown; nothing while the object is inactive.
    void StartCountDown();
    void StopCountDown();
    float GetSeconds() const;
    // Shows `num` on a row, in the phase's colour when timeShowSpecial is set.
    void SetText(int num, const Cells& texts, bool isAnim);
    // Adds (or removes) one listener on each event; null functions are skipped.
    struct ListenerTokens {
        int done = 0;
        int special = 0;
    };
    ListenerTokens AddListener(std::function<void()> done, std::function<void()> special);
    void RemoveListener(ListenerTokens tokens);
    void Test() { SetSeconds(countdownTest); }
    void StartTest() { StartCountDown(); }

    // The whole seconds the rows show.
    int64_t TotalSeconds() const;
    const Engine::LocalDateTime& timePause() const { return background_.timePause(); }

    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void Stop();
    void ShowRows(bool isAnim);
    void Recolor();
    void Complete();
    Engine::Sequence Count(uint64_t run);

    Engine::SequenceHandle count_;
    uint64_t run_ = 0;
    int fade_ = 0; // tween id of the fade-in
    ZuBackgroundTime background_;
};

} // namespace ZuSdk
