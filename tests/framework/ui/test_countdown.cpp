// The flip-cell countdown and clock: rows per type over rolling totals (the coarsest row
// holds the whole rest), borrowing and the completion time, the special and fade-in phases
// measured on the whole rest, listeners, stop and restart, the catch-up after the
// background, the cell flip, and the minutes:seconds clock.

#include "TimerFixture.h"

#include "framework/ui/ZuClock.h"
#include "framework/ui/ZuCountDown.h"
#include "platform/engine/Template.h"
#include "platform/engine/Instantiate.h"

#include <string>
#include <vector>

namespace ZuSdk::TimerTest {
namespace {

// Builds countdowns with all four rows filled, whatever the type, so a test can also see that rows
// coarser than the type stay at "00". The cells have no Animator, so new digits show without
// waiting for a flip.
class CountDownTest : public TimerFixture {
protected:
    ZuCountDown* Make(ZuCountDownType type) {
        auto* go = Engine::GameObject::Create("CountDown");
        auto* timer = go->AddComponent<ZuCountDown>();
        timer->type = type;
        timer->itemDays = Row("Days");
        timer->itemHours = Row("Hours");
        timer->itemMins = Row("Mins");
        timer->itemSecs = Row("Secs");
        timer->colorNormal = kWhite;
        timer->colorSpecial = kRed;
        // Each timer made in a test writes to the same list, so tests that loop over several
        // timers clear it at the start of each pass.
        timer->AddListener([this] { events.push_back("complete"); }, [this] { events.push_back("special"); });
        return timer;
    }
    // "dd hh mm ss" as the rows show them.
    static std::string Shown(const ZuCountDown* t) {
        return Digits(t->itemDays) + " " + Digits(t->itemHours) + " " + Digits(t->itemMins) + " " + Digits(t->itemSecs);
    }

    // Callback names in the order they arrived, which lets a test check both the order and that
    // nothing fired twice.
    std::vector<std::string> events;
};

// Finer rows roll over at 60 (hours at 24 under days), but the type's own row takes everything
// left. 3725 s is 62 minutes 5 seconds for MINUS and 1:02:05 for HOURS; 90061 s is 25 hours for
// HOURS but 1 day and 1 hour for DAYS. Fractions round up before the split, so 59.5 becomes 60 and
// shows as 01 00, and negative input counts as 0.
TEST_F(CountDownTest, TheCoarsestRowOfTheTypeHoldsTheWholeRest) {
    struct Case {
        ZuCountDownType type;
        float seconds;
        const char* shown;
    };
    using T = ZuCountDownType;
    const Case cases[] = {
        {T::SECONDS, 0, "00 00 00 00"},  {T::SECONDS, 59, "00 00 00 59"},  {T::SECONDS, 75, "00 00 00 75"},
        {T::MINUS, 59, "00 00 00 59"},   {T::MINUS, 60, "00 00 01 00"},    {T::MINUS, 3599, "00 00 59 59"},
        {T::MINUS, 3600, "00 00 60 00"}, {T::MINUS, 3725, "00 00 62 05"},  {T::MINUS, 59.5f, "00 00 01 00"},
        {T::HOURS, 3725, "00 01 02 05"}, {T::HOURS, 86399, "00 23 59 59"}, {T::HOURS, 90061, "00 25 01 01"},
        {T::DAYS, 86399, "00 23 59 59"}, {T::DAYS, 90061, "01 01 01 01"},  {T::DAYS, 119.5f, "00 00 02 00"},
        {T::HOURS, -20, "00 00 00 00"},
    };
    for (const Case& c : cases) {
        ZuCountDown* timer = Make(c.type);
        timer->SetSeconds(c.seconds);
        EXPECT_EQ(Shown(timer), c.shown) << c.seconds << " s at type " << static_cast<int>(c.type);
        // Setting a value does not complete the timer, not even a value of 0; completion needs a
        // running count.
        EXPECT_FALSE(timer->isCountDone);
    }
}

// The zero stays visible for a full second: 3725 s reach 00 after 3725 ticks, and the completion
// event comes with tick 3726.
TEST_F(CountDownTest, MinutesCountThroughTheHourAndCompleteOneSecondAfterZero) {
    const ZuCountDownType types[] = {ZuCountDownType::MINUS, ZuCountDownType::HOURS};
    for (ZuCountDownType type : types) {
        events.clear();
        ZuCountDown* timer = Make(type);
        timer->SetSeconds(3725);
        timer->StartCountDown();
        // One-second frames make each frame one tick, which keeps more than an hour of counting
        // short.
        Run(1.0f, 1.0f);
        EXPECT_EQ(timer->TotalSeconds(), 3724);
        Run(5.0f, 1.0f);
        EXPECT_EQ(timer->TotalSeconds(), 3719); // borrowed from the minutes: 61:59 or 01:01:59
        EXPECT_EQ(timer->seconds, 59);
        // 1 + 5 + 3719 = 3725 seconds have now passed, so the rows show zero while the completion
        // is still one tick away.
        Run(3719.0f, 1.0f);
        EXPECT_EQ(Digits(timer->itemSecs), "00");
        EXPECT_TRUE(events.empty()) << "completed early at type " << static_cast<int>(type);
        Run(1.0f, 1.0f);
        EXPECT_EQ(events, std::vector<std::string>{"complete"});
        EXPECT_TRUE(timer->isCountDone);
        EXPECT_FALSE(timer->isCounDown);
        EXPECT_EQ(Shown(timer), "00 00 00 00");
        EXPECT_EQ(timer->TotalSeconds(), 0);
        // Takes the finished timer out of the next pass, whose events go to the same list.
        timer->gameObject()->SetActive(false);
    }
}

// The borrow has to pass through three empty rows: 1 day becomes 23:59:59, not 24 hours.
TEST_F(CountDownTest, DaysBorrowIntoTwentyThreeHours) {
    ZuCountDown* timer = Make(ZuCountDownType::DAYS);
    timer->SetSeconds(86400);
    EXPECT_EQ(Shown(timer), "01 00 00 00");
    timer->StartCountDown();
    Run(1.0f);
    EXPECT_EQ(Shown(timer), "00 23 59 59");
}

// 1.5 s shows as 02. The half second is waited first and leads to 01, a full second later 00
// appears, and one more second completes, 2.5 s after the start.
TEST_F(CountDownTest, AFractionalStartWaitsTheFractionAndSecondsOnlyCompletes) {
    ZuCountDown* timer = Make(ZuCountDownType::SECONDS);
    timer->SetSeconds(1.5f);
    EXPECT_EQ(Digits(timer->itemSecs), "02");
    timer->StartCountDown();
    Run(0.5f);
    EXPECT_EQ(Digits(timer->itemSecs), "01");
    Run(1.0f);
    EXPECT_EQ(Digits(timer->itemSecs), "00");
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(timer->GetSeconds(), 0.0f);
    Run(1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

// Numbers below 10 get a leading zero, and of longer numbers the leading two digits are kept, so
// 123 shows "12" and not "23".
TEST_F(CountDownTest, SetTextShowsTheFirstTwoDigitsAndColoursByPhase) {
    ZuCountDown* timer = Make(ZuCountDownType::SECONDS);
    const std::pair<int, const char*> cases[] = {{0, "00"}, {7, "07"}, {10, "10"}, {99, "99"}, {123, "12"}};
    for (const auto& [num, digits] : cases) {
        timer->SetText(num, timer->itemSecs, false);
        EXPECT_EQ(Digits(timer->itemSecs), digits) << num;
    }
    timer->timeShowSpecial = 5;
    timer->isShowSpecial = true;
    timer->SetText(4, timer->itemSecs, false);
    EXPECT_EQ(timer->itemSecs[1]->txt1->color, kRed);
    // The number is still 4, below the threshold of 5, yet the colour returns to normal: SetText
    // goes by the isShowSpecial flag and does not compare the number itself.
    timer->isShowSpecial = false;
    timer->SetText(4, timer->itemSecs, false);
    EXPECT_EQ(timer->itemSecs[0]->txt3->color, kWhite);
}

// The threshold is compared with the total left, and reaching it exactly is enough: 75 - 64 = 11
// is still normal, 10 is special.
TEST_F(CountDownTest, TheSpecialPhaseComparesTheWholeRestAndRecoloursEveryRow) {
    ZuCountDown* timer = Make(ZuCountDownType::MINUS);
    timer->timeShowSpecial = 10;
    timer->SetSeconds(75);
    EXPECT_FALSE(timer->isShowSpecial);
    timer->StartCountDown();
    Run(64.0f, 1.0f); // 01:11 → 00:11 passes seconds rows of 10 and below
    EXPECT_FALSE(timer->isShowSpecial);
    EXPECT_TRUE(events.empty());
    Run(1.0f, 1.0f);
    EXPECT_TRUE(timer->isShowSpecial);
    EXPECT_EQ(events, std::vector<std::string>{"special"});
    // The tens of the minutes have read 0 since the start, so the new colour must reach cells
    // whose digit does not change.
    EXPECT_EQ(timer->itemMins[0]->txt1->color, kRed);
    EXPECT_EQ(timer->itemSecs[1]->txt1->color, kRed);
    timer->SetSeconds(8); // already inside the phase: special from the start, no event
    EXPECT_TRUE(timer->isShowSpecial);
    EXPECT_EQ(timer->itemSecs[1]->txt1->color, kRed);
    // A value above the threshold leaves the phase again and restores the normal colour. The event
    // count stays at 1, since neither call to SetSeconds reports the phase.
    timer->SetSeconds(30);
    EXPECT_EQ(timer->itemSecs[1]->txt1->color, kWhite);
    EXPECT_EQ(events.size(), 1u);
}

// Like the special phase, the canvas goes by the whole rest. With a threshold of 60, a count from
// 63 keeps alpha at 0 down to 61 and starts fading when 60 is reached.
TEST_F(CountDownTest, TheCanvasStaysHiddenUntilItsTimeThenFadesIn) {
    ZuCountDown* timer = Make(ZuCountDownType::MINUS);
    auto* group = timer->gameObject()->AddComponent<Engine::CanvasGroup>();
    timer->canvasGroup = group;
    timer->SetSeconds(90); // timeShowCanvas 0: always visible
    EXPECT_TRUE(timer->isShowed);
    EXPECT_EQ(group->alpha, 1.0f);
    timer->timeShowCanvas = 60;
    timer->SetSeconds(63);
    EXPECT_FALSE(timer->isShowed);
    EXPECT_EQ(group->alpha, 0.0f);
    timer->StartCountDown();
    Run(2.0f, 1.0f);
    EXPECT_EQ(group->alpha, 0.0f); // 01:01 left: the seconds row's 01 does not count
    // Small frames catch the fade partway. The tick to 60 falls on the last of these eight frames,
    // and alpha has already begun to rise in it; two more frames finish the fade.
    Run(1.0f, 0.125f);
    EXPECT_TRUE(timer->isShowed);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    Run(0.25f, 0.125f);
    EXPECT_EQ(group->alpha, 1.0f);
    // Going back above the threshold hides the canvas again, so a second fade can be interrupted.
    // The 3 s run ends on the tick to 60, just as the fade begins.
    timer->SetSeconds(63);
    timer->StartCountDown();
    Run(3.0f, 0.125f);
    timer->StopCountDown(); // cancels the fade where it is
    const float stopped = group->alpha;
    Run(1.0f);
    EXPECT_EQ(group->alpha, stopped);
    EXPECT_LT(stopped, 1.0f);
}

// A stopped count keeps its value, and a new start goes on from there: 03 needs three seconds to
// reach 00 and a fourth to complete.
TEST_F(CountDownTest, StopStartAndRemovedListeners) {
    ZuCountDown* timer = Make(ZuCountDownType::SECONDS);
    int extra = 0;
    // A null callback is not registered and its token is 0. Both tokens go back to RemoveListener
    // together, so it has to accept that 0.
    const auto tokens = timer->AddListener([&extra] { ++extra; }, nullptr);
    EXPECT_EQ(tokens.special, 0);
    timer->SetSeconds(4);
    timer->StartCountDown();
    Run(1.0f);
    timer->StopCountDown();
    EXPECT_FALSE(timer->isCounDown);
    Run(2.0f);
    EXPECT_EQ(Digits(timer->itemSecs), "03");
    timer->RemoveListener(tokens);
    timer->StartCountDown();
    EXPECT_TRUE(timer->isCounDown);
    Run(4.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    // Only the removed listener is gone; the one added in Make still received its event.
    EXPECT_EQ(extra, 0);

    timer->gameObject()->SetActive(false);
    timer->SetSeconds(5);
    timer->StartCountDown(); // inactive: refused
    EXPECT_FALSE(timer->isCounDown);
}

// The time away comes off in one step on return, before any frame runs: 600 - 120 leaves 480 s,
// shown as 08 00. Reaching zero this way completes at once, even when the time away matches the
// rest exactly, without the extra second that a count by frames spends on 00.
TEST_F(CountDownTest, ReturningFromTheBackgroundTakesOffTheTimeAway) {
    struct Case {
        const char* name;
        bool counting;
        double away;
        const char* shown;
        bool completed;
    };
    const Case cases[] = {
        {"part of it", true, 120, "00 00 08 00", false},
        {"past the end", true, 700, "00 00 00 00", true},
        {"exactly the end", true, 600, "00 00 00 00", true},
        {"not counting", false, 120, "00 00 10 00", false},
    };
    for (const Case& c : cases) {
        events.clear();
        ZuCountDown* timer = Make(ZuCountDownType::MINUS);
        timer->SetSeconds(600);
        if (c.counting) timer->StartCountDown();
        Background(c.away);
        EXPECT_EQ(Shown(timer), c.shown) << c.name;
        EXPECT_EQ(events, c.completed ? std::vector<std::string>{"complete"} : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(timer->isCountDone, c.completed) << c.name;
        EXPECT_EQ(timer->isCounDown, c.counting && !c.completed) << c.name;
        // Two more seconds would expose a count still running after the return, which would
        // complete a second time.
        Run(2.0f);
        EXPECT_EQ(events.size(), c.completed ? 1u : 0u) << c.name;
        // Pausing acts on the whole runtime, so a timer left active would also react to the next
        // case's return and write to the shared list.
        timer->gameObject()->SetActive(false);
        // Drops this case's advance before the next one starts.
        Engine::WallClock::Reset();
    }
}

// Enum fields are given as numbers, colours as hex text, and references as object names or as
// paths such as "Tens/T". Only the seconds row is filled and the cells name just txt1, so
// SetSeconds must cope with empty rows and with cells lacking the other labels and an Animator.
TEST_F(CountDownTest, ATemplateSetsTheFieldsAndReferencesTheCells) {
    const Engine::Json node = Engine::Json::parse(R"({
      "name": "Timer",
      "components": [{"type": "ZuCountDown", "countDownType": 1, "timeShowSpecial": 5, "colorSpecial": "#FF0000",
                      "itemSecs": ["Tens", "Ones"]}],
      "children": [
        {"name": "Tens", "components": [{"type": "ZuClockItem", "txt1": "Tens/T", "animSpeed": 2}],
         "children": [{"name": "T", "components": [{"type": "Text"}]}]},
        {"name": "Ones", "components": [{"type": "ZuClockItem", "txt1": "Ones/T"}],
         "children": [{"name": "T", "components": [{"type": "Text"}]}]}]
    })");
    std::string error;
    auto tmpl = Engine::Template::FromJson(node, "timer", error);
    ASSERT_TRUE(tmpl) << error;
    Engine::GameObject* go = Engine::Instantiate(*tmpl);
    auto* timer = go->GetComponent<ZuCountDown>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->type, ZuCountDownType::MINUS);
    EXPECT_EQ(timer->timeShowSpecial, 5);
    ASSERT_EQ(timer->itemSecs.size(), 2u);
    EXPECT_EQ(timer->itemSecs[0]->animSpeed, 2.0f);
    timer->SetSeconds(42);
    // Digits reads through txt1, so this also proves that each cell's path led to its own label.
    EXPECT_EQ(Digits(timer->itemSecs), "42");
}

class ClockItemTest : public TimerFixture {};

// During a flip txt2 holds the old value and txt3 the new one, while txt1 already has the new text
// but stays hidden. When the clip's OnChangeDone event arrives, txt1 is shown and the other two
// are hidden.
TEST_F(ClockItemTest, AChangeFlipsFromTheOldValueToTheNewAtTheAnimatorsSpeed) {
    ZuClockItem* cell = Cell("Cell", 0.5f);
    // SetText puts the value in place without a flip and gives the later change an old value to
    // flip from.
    cell->SetText(3);
    EXPECT_FALSE(cell->txt2->gameObject()->activeSelf());
    cell->StartAminText(3); // unchanged: no flip
    EXPECT_FALSE(cell->anim->IsPlaying());
    // Set before the flip starts: the clip of 0.5 s then takes 0.25 s, so it is still playing
    // after 0.125 s and over after 0.375 s.
    cell->animSpeed = 2;
    cell->StartAminText(2);
    EXPECT_EQ(cell->number, 2);
    EXPECT_EQ(cell->txt2->text, "3");
    EXPECT_EQ(cell->txt3->text, "2");
    EXPECT_EQ(cell->txt1->text, "2");
    EXPECT_FALSE(cell->txt1->gameObject()->activeSelf());
    EXPECT_TRUE(cell->txt3->gameObject()->activeSelf());
    Run(0.125f, 0.125f);
    EXPECT_TRUE(cell->anim->IsPlaying());
    Run(0.25f, 0.125f); // 0.5 s at speed 2
    EXPECT_FALSE(cell->anim->IsPlaying());
    EXPECT_TRUE(cell->txt1->gameObject()->activeSelf());
    EXPECT_FALSE(cell->txt2->gameObject()->activeSelf());
    EXPECT_FALSE(cell->txt3->gameObject()->activeSelf());
}

// With no clip there is no end event to wait for, so StartAminText must itself leave the cell in
// its resting state, with txt1 visible and txt3 hidden.
TEST_F(ClockItemTest, WithoutAnAnimatorAChangeShowsAtOnce) {
    ZuClockItem* cell = Cell("Cell");
    cell->StartAminText(8);
    EXPECT_EQ(cell->txt1->text, "8");
    EXPECT_TRUE(cell->txt1->gameObject()->activeSelf());
    EXPECT_FALSE(cell->txt3->gameObject()->activeSelf());
    cell->SetColor(kRed);
    EXPECT_EQ(cell->txt2->color, kRed);
}

class ClockTest : public TimerFixture {
protected:
    // The clock has just two rows, so there is no place for hours.
    ZuClock* Make() {
        auto* clock = Engine::GameObject::Create("Clock")->AddComponent<ZuClock>();
        clock->itemMins = Row("Mins");
        clock->itemSecs = Row("Secs");
        return clock;
    }
    static std::string Shown(const ZuClock* c) { return Digits(c->itemMins) + ":" + Digits(c->itemSecs); }
};

// Whole hours are dropped instead of being added to the minutes: 3725 s is 1:02:05 and shows
// 02:05. Fractions round down here, 1.5 to 00:01, where the countdown rounds up.
TEST_F(ClockTest, ItShowsMinutesAndSecondsWithoutHours) {
    const std::pair<float, const char*> cases[] = {{0, "00:00"},    {59, "00:59"},   {125, "02:05"}, {3599, "59:59"},
                                                   {3725, "02:05"}, {1.5f, "00:01"}, {-4, "00:00"}};
    ZuClock* clock = Make();
    for (const auto& [seconds, shown] : cases) {
        clock->Setup(seconds);
        EXPECT_EQ(Shown(clock), shown) << seconds;
    }
}

// Setup starts the count by itself. From 2 the clock shows 01 and then 00 while still counting;
// the third step takes countdown to -1, which ends the count and leaves 00:00 on display.
TEST_F(ClockTest, ItStepsEverySecondAndRestsOnZeroAfterTheStepBelowIt) {
    ZuClock* clock = Make();
    clock->Setup(2);
    EXPECT_TRUE(clock->isCounting());
    Run(1.0f);
    EXPECT_EQ(Shown(clock), "00:01");
    Run(1.0f);
    EXPECT_EQ(Shown(clock), "00:00");
    EXPECT_TRUE(clock->isCounting());
    Run(1.0f);
    EXPECT_FALSE(clock->isCounting());
    EXPECT_EQ(Shown(clock), "00:00");
    EXPECT_FLOAT_EQ(clock->countdown, -1.0f);
    // Test runs the clock from countdownTest, and it must be able to restart one that has already
    // finished. 61 s shows 01:01.
    clock->countdownTest = 61;
    clock->Test();
    EXPECT_EQ(Shown(clock), "01:01");
    Run(1.0f);
    EXPECT_EQ(Shown(clock), "01:00");
}

} // namespace
} // namespace ZuSdk::TimerTest
