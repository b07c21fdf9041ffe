// The one-label countdown and count-up: fractional starts, the order of the last tick's
// callbacks, scaled time, the special phase, auto-widening formats, stop and restart from a
// callback, bad values, and the catch-up after the background.

#include "TimerFixture.h"

#include "framework/ui/ZuCountDownLite.h"
#include "framework/ui/ZuCountUpLite.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ZuSdk::TimerTest {
namespace {

// Most tests compare the list of callbacks with an expected sequence, so order, number and absence
// of calls are checked together.
class CountDownLiteTest : public TimerFixture {
protected:
    // A countdown whose callbacks write to `events`; `configure` runs before its Awake.
    template <class F>
    ZuCountDownLite* Make(F&& configure) {
        auto* go = Engine::GameObject::Create("Timer");
        // Kept inactive while the label, colours, callbacks and the test's own settings are filled
        // in, so Awake finds them all in place when the object is activated below.
        go->SetActive(false);
        auto* timer = go->AddComponent<ZuCountDownLite>();
        timer->txtCountDown = Label("Label", go);
        timer->colorNormal = kWhite;
        timer->colorSpecial = kRed;
        timer->OnChangeNumber = [this](int n) { events.push_back("change " + std::to_string(n)); };
        timer->OnCountDownComplete = [this, timer] {
            // The suffix makes a plain "complete" in the expected lists also prove that
            // isCountDone was already set when the callback ran.
            events.push_back(std::string("complete") + (timer->isCountDone ? "" : " while counting"));
        };
        timer->OnShowSpecial = [this] { events.push_back("special"); };
        configure(*timer);
        go->SetActive(true);
        return timer;
    }
    ZuCountDownLite* Make() {
        return Make([](ZuCountDownLite&) {});
    }
    static const std::string& Text(const ZuCountDownLite* t) { return t->txtCountDown->text; }

    std::vector<std::string> events;
};

// 59.25 is split into a shown 60 and a delay of 0.25. The label drops to 59 once the delay has
// passed, and from then on each step takes a full second.
TEST_F(CountDownLiteTest, AFractionalStartShowsTheNextSecondAndWaitsTheFractionFirst) {
    ZuCountDownLite* timer = Make();
    timer->SetSeconds(59.25f);
    EXPECT_EQ(Text(timer), "60");
    EXPECT_EQ(timer->seconds, 60);
    EXPECT_FLOAT_EQ(timer->delay, 0.25f);
    // isCountDone means that no count is running, so it is already true for a value that has been
    // set but not started.
    EXPECT_TRUE(timer->isCountDone);
    timer->StartCountDown();
    EXPECT_FALSE(timer->isCountDone);
    Run(0.125f, 0.125f);
    EXPECT_EQ(Text(timer), "60");
    Run(0.125f, 0.125f);
    EXPECT_EQ(Text(timer), "59");
    Run(0.75f);
    EXPECT_EQ(Text(timer), "59");
    Run(0.25f);
    EXPECT_EQ(Text(timer), "58");
    EXPECT_FLOAT_EQ(timer->GetSeconds(), 58.0f);
    // Setting the value reports nothing; the list begins with the first tick.
    EXPECT_EQ(events, (std::vector<std::string>{"change 59", "change 58"}));
}

// Zero and completion belong to the same tick here: from 3 both come after three seconds. The
// flip-cell countdown instead stays on zero for one more second.
TEST_F(CountDownLiteTest, TheLastTickReportsZeroThenCompletesOnce) {
    ZuCountDownLite* timer = Make();
    timer->SetSeconds(3);
    timer->StartCountDown();
    Run(0.75f);
    EXPECT_TRUE(events.empty()); // a whole start waits a full second
    Run(3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"change 2", "change 1", "change 0", "complete"}));
    EXPECT_EQ(Text(timer), "00");
    EXPECT_TRUE(timer->isCountDone);
    EXPECT_EQ(timer->GetSeconds(), 0.0f);
    // Running on shows that the count really ended: no second completion and no negative numbers.
    Run(3.0f);
    EXPECT_EQ(events.size(), 4u);
}

// 0.25 + 2.75 makes three seconds, so one long frame has to take the label from 10 to 07 and keep
// no remainder. With the time scale at 0 the count stands still, and afterwards it goes on from
// 07.
TEST_F(CountDownLiteTest, ALongFrameTicksEverySecondItSpannedAndTimeScaleZeroHoldsTheCount) {
    ZuCountDownLite* timer = Make();
    timer->SetSeconds(10);
    timer->StartCountDown();
    Run(0.25f);
    runtime().Frame(2.75f); // a stall of several seconds
    EXPECT_EQ(Text(timer), "07");
    Engine::Time::SetTimeScale(0);
    Run(5.0f);
    EXPECT_EQ(Text(timer), "07");
    Engine::Time::SetTimeScale(1);
    Run(1.0f);
    EXPECT_EQ(Text(timer), "06");
}

// The phase begins on reaching the threshold of 2, and its event follows the number change that
// caused it. It is reported once although 1 and 0 are below the threshold too.
TEST_F(CountDownLiteTest, TheSpecialPhaseStartsOnceAtItsThresholdAndANewValueRestoresTheColour) {
    ZuCountDownLite* timer = Make([](ZuCountDownLite& t) { t.timeShowSpecial = 2; });
    timer->SetSeconds(4);
    EXPECT_EQ(timer->txtCountDown->color, kWhite);
    timer->StartCountDown();
    Run(1.0f);
    EXPECT_FALSE(timer->isShowSpecial);
    Run(1.0f);
    EXPECT_TRUE(timer->isShowSpecial);
    EXPECT_EQ(timer->txtCountDown->color, kRed);
    Run(3.0f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"change 3", "change 2", "special", "change 1", "change 0", "complete"}));
    timer->SetSeconds(10);
    EXPECT_FALSE(timer->isShowSpecial);
    EXPECT_EQ(timer->txtCountDown->color, kWhite);
}

// With autoChangeType the type is the narrowest format allowed: SECONDS grows to 01:00 at 60 s and
// to 01:00:00 at 3600 s, while MINUS still shows 30 s as 00:30. Without it the type is kept and
// its top unit takes the whole rest, so 3600 s stays "3600". With only2Value, 90061 s (1 day,
// 1:01:01) ends after the hours.
TEST_F(CountDownLiteTest, FormatsWidenWithTheTimeLeftAndFollowTheCreationChoices) {
    struct Case {
        ZuCountDownType type;
        bool autoChange, hms, secondText, only2;
        float seconds;
        const char* text;
    };
    using T = ZuCountDownType;
    const Case cases[] = {
        {T::SECONDS, true, false, false, false, 3600, "01:00:00"},
        {T::SECONDS, true, false, false, false, 59, "59"},
        {T::SECONDS, true, false, false, false, 60, "01:00"},
        {T::MINUS, true, false, false, false, 30, "00:30"},
        {T::SECONDS, false, false, false, false, 3600, "3600"},
        {T::SECONDS, true, false, false, false, 90061, "01 day, 01:01:01"},
        {T::HOURS, false, true, false, false, 3725, "01h 02m 05s"},
        {T::MINUS, false, false, true, false, 75, "01:15s"},
        {T::DAYS, false, false, false, true, 90061, "01d 01h"},
    };
    for (const Case& c : cases) {
        // The choices go in through configure, before the object becomes active, and each case
        // gets a timer of its own.
        ZuCountDownLite* timer = Make([&c](ZuCountDownLite& t) {
            t.typeCountDown = c.type;
            t.autoChangeType = c.autoChange;
            t.showHms = c.hms;
            t.showSecondText = c.secondText;
            t.only2Value = c.only2;
        });
        timer->SetSeconds(c.seconds);
        EXPECT_EQ(Text(timer), c.text) << c.seconds << " s, case text " << c.text;
    }
}

// A stopped count keeps its number and counts as done. A new start goes on from 03 and waits a
// full second before 02.
TEST_F(CountDownLiteTest, StopFreezesTheLabelAndACompletionCallbackMayStartANewCount) {
    ZuCountDownLite* timer = Make();
    timer->SetSeconds(5);
    timer->StartCountDown();
    Run(2.0f);
    timer->StopCountDown();
    EXPECT_TRUE(timer->isCountDone);
    Run(3.0f);
    EXPECT_EQ(Text(timer), "03");
    timer->StartCountDown(); // carries on from what is shown
    Run(1.0f);
    EXPECT_EQ(Text(timer), "02");

    events.clear();
    int rounds = 0;
    // The callback starts a fresh count from inside the tick that ended the old one. Anything that
    // tick still does after the callback must not stop or reset it, or the label would not read 02
    // below. The rounds counter limits this to one restart.
    timer->OnCountDownComplete = [this, timer, &rounds] {
        events.push_back("complete");
        if (++rounds == 1) {
            timer->SetSeconds(2);
            timer->StartCountDown();
        }
    };
    Run(2.0f);
    EXPECT_EQ(Text(timer), "02");
    EXPECT_FALSE(timer->isCountDone);
    Run(2.0f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"change 1", "change 0", "complete", "change 1", "change 0", "complete"}));
}

// The callback stops the count in the middle of a tick, at 1. The rest of that tick must not write
// over "READY", and neither a later tick nor the completion may follow.
TEST_F(CountDownLiteTest, ANumberCallbackThatStopsTheCountEndsItThere) {
    ZuCountDownLite* timer = Make();
    timer->OnChangeNumber = [timer](int n) {
        if (n == 1) timer->ShowTextOnly("READY", true);
    };
    timer->SetSeconds(3);
    timer->StartCountDown();
    Run(4.0f);
    EXPECT_EQ(Text(timer), "READY");
    EXPECT_EQ(timer->txtCountDown->color, kRed);
    EXPECT_TRUE(timer->isCountDone);
    // The number callback was replaced above, so the list could hold just a special or complete
    // event.
    EXPECT_TRUE(events.empty());
}

// Negative values, NaN and both infinities become 0, while a finite value that is too large is cut
// to kZuMaxTimerSeconds. Without that limit, converting 1e30 to int would be undefined behaviour.
TEST_F(CountDownLiteTest, BadValuesCountAsZeroOrTheLongestCount) {
    ZuCountDownLite* timer = Make();
    const float bad[] = {-5.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(),
                         -std::numeric_limits<float>::infinity()};
    for (float v : bad) {
        timer->SetSeconds(v);
        EXPECT_EQ(Text(timer), "00") << v;
        EXPECT_EQ(timer->seconds, 0) << v;
        EXPECT_EQ(timer->GetSeconds(), 0.0f) << v;
    }
    timer->SetSeconds(std::numeric_limits<float>::infinity());
    EXPECT_EQ(timer->seconds, 0);
    timer->SetSeconds(1e30f);
    EXPECT_EQ(timer->seconds, static_cast<int>(kZuMaxTimerSeconds));
    timer->seconds = -3; // a stray value: the count starts from 0
    timer->StartCountDown();
    EXPECT_EQ(Text(timer), "00");
    Run(1.0f);
    // A count from 0 still waits one second, then reports zero and completes, as the last tick of
    // a longer count does.
    EXPECT_EQ(events, (std::vector<std::string>{"change 0", "complete"}));
}

// isShowSpecial here tells whether the colour differs from colorNormal. Alpha counts as well, so
// white at 0.99 is already special, and so is a green that is not colorSpecial.
TEST_F(CountDownLiteTest, ColoursAndFixedTexts) {
    ZuCountDownLite* timer = Make();
    timer->SetSeconds(8);
    timer->StartCountDown();
    timer->SetColor(kWhite, false);
    EXPECT_FALSE(timer->isShowSpecial);
    EXPECT_FALSE(timer->isCountDone);
    timer->SetColor(Engine::Color{1, 1, 1, 0.99f}, false);
    EXPECT_TRUE(timer->isShowSpecial);
    // The second argument ends the count and clears the seconds; the calls above pass false and
    // leave it running.
    timer->SetColor(kRed, true);
    EXPECT_TRUE(timer->isCountDone);
    EXPECT_EQ(timer->seconds, 0);
    EXPECT_EQ(timer->txtCountDown->color, kRed);
    timer->ShowTextOnly("FULL", Engine::Color{0, 1, 0, 1});
    EXPECT_EQ(Text(timer), "FULL");
    EXPECT_TRUE(timer->isShowSpecial);
    EXPECT_EQ(timer->txtCountDown->color, (Engine::Color{0, 1, 0, 1}));
    timer->ShowTextOnly("WAIT", false);
    EXPECT_EQ(timer->txtCountDown->color, kWhite);
    // No count may be left over that would replace the fixed text.
    Run(2.0f);
    EXPECT_EQ(Text(timer), "WAIT");
}

// Reactivating does not resume the count; the label keeps the 04 it had when the widget was
// switched off.
TEST_F(CountDownLiteTest, DeactivatingTheWidgetEndsTheCount) {
    ZuCountDownLite* timer = Make();
    timer->SetSeconds(5);
    timer->StartCountDown();
    Run(1.0f);
    timer->gameObject()->SetActive(false);
    EXPECT_TRUE(timer->isCountDone);
    timer->gameObject()->SetActive(true);
    Run(3.0f);
    EXPECT_EQ(Text(timer), "04");
}

// One trip to the background from a count of 300: how it is spent, then the label, callbacks and
// isCountDone expected right after the return.
struct AwayCase {
    const char* name;
    bool reload;
    bool counting;
    double away;
    double framesAway; // seconds of frames still run while away (a minimised window)
    const char* text;
    std::vector<std::string> events;
    bool done;
};

// The time away runs from departure to return on the wall clock, not on top of the ticks made
// meanwhile: with ten seconds of frames and 120 s away, 300 becomes 180, not 170. The catch-up
// sends no number change, and passing the end sends just the completion. A clock set back takes
// nothing off and adds nothing.
TEST_F(CountDownLiteTest, ReturningFromTheBackgroundTakesOffTheTimeAway) {
    const AwayCase cases[] = {
        {"past the end", true, true, 600, 0, "00", {"complete"}, true},
        {"part of it", true, true, 120, 0, "180", {}, false},
        {"frames ran while away", true, true, 120, 10, "180", {"change 299", "change 290"}, false},
        {"clock set back", true, true, -600, 0, "300", {}, false},
        {"without reloadAffterPause", false, true, 120, 0, "300", {}, false},
        {"not counting", true, false, 600, 0, "300", {}, true},
    };
    for (const AwayCase& c : cases) {
        events.clear();
        ZuCountDownLite* timer = Make([&c](ZuCountDownLite& t) { t.reloadAffterPause = c.reload; });
        timer->SetSeconds(300);
        if (c.counting) timer->StartCountDown();
        runtime().SetPaused(true);
        if (c.framesAway > 0) Run(static_cast<float>(c.framesAway));
        Engine::WallClock::Advance(c.away);
        runtime().SetPaused(false);
        // Ten seconds of frames report 299 down to 290; just the first and last are kept, to match
        // the short list in the table.
        if (!c.events.empty() && c.framesAway > 0) events.erase(events.begin() + 1, events.end() - 1);
        EXPECT_EQ(Text(timer), c.text) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(timer->isCountDone, c.done) << c.name;
        events.clear();
        Run(1.0f);
        if (!c.done) {
            // One second after the return there must be exactly one tick from the corrected value,
            // for example "change 179" after 180.
            EXPECT_EQ(events, (std::vector<std::string>{"change " + std::to_string(std::stoi(c.text) - 1)})) << c.name;
        } else {
            EXPECT_TRUE(events.empty()) << c.name; // nothing left running to complete again
        }
        timer->gameObject()->SetActive(false); // out of the next case's pause and return
        Engine::WallClock::Reset();
    }
}

TEST_F(CountDownLiteTest, AReturnWithoutADepartureOrAfterANewValueChangesNothing) {
    ZuCountDownLite* timer = Make([](ZuCountDownLite& t) { t.reloadAffterPause = true; });
    timer->SetSeconds(100);
    timer->StartCountDown();
    // Called directly, because the runtime would send a departure first.
    timer->OnApplicationPause(false); // no departure seen
    EXPECT_EQ(Text(timer), "100");
    runtime().SetPaused(true);
    Engine::WallClock::Advance(50);
    // Were the departure still remembered, the return would take 50 s off this new 20 and complete
    // the count at once.
    timer->SetSeconds(20); // set anew while away: that value already counts from now
    timer->StartCountDown();
    runtime().SetPaused(false);
    EXPECT_EQ(Text(timer), "20");
}

class CountUpLiteTest : public TimerFixture {
protected:
    // Unlike the countdown's helper this one adds the component to an active object, so the label
    // and format are set afterwards.
    ZuCountUpLite* Make(bool autoChange) {
        auto* go = Engine::GameObject::Create("Clock");
        auto* timer = go->AddComponent<ZuCountUpLite>();
        timer->txtCountDown = Label("Label", go);
        timer->autoChangeType = autoChange;
        return timer;
    }
};

// Counting up rounds down, as a clock does: 59.25 shows 59, and the first step comes after the
// missing 0.75 s, not after a full second.
TEST_F(CountUpLiteTest, AFractionalStartShowsTheWholeSecondsAndStepsAtTheNextOne) {
    ZuCountUpLite* timer = Make(false);
    timer->SetSeconds(59.25f);
    EXPECT_EQ(timer->txtCountDown->text, "59");
    timer->StartCountUp();
    Run(0.5f);
    EXPECT_EQ(timer->txtCountDown->text, "59");
    Run(0.25f);
    EXPECT_EQ(timer->txtCountDown->text, "60");
    Run(1.0f);
    EXPECT_EQ(timer->txtCountDown->text, "61");
    EXPECT_FLOAT_EQ(timer->GetSeconds(), 61.0f);
    timer->StopCountUp();
    Run(2.0f);
    EXPECT_EQ(timer->txtCountDown->text, "61");
    EXPECT_TRUE(timer->isCountDone);
}

// The time away is added without any setting: 3600 + 86400 = 90000 s, which is one day and one
// hour. A stopped timer ignores it, so the last 600 s change nothing.
TEST_F(CountUpLiteTest, ItWidensPastAnHourAndAddsTheTimeAwayWhileCounting) {
    ZuCountUpLite* timer = Make(true);
    timer->SetSeconds(3599);
    EXPECT_EQ(timer->txtCountDown->text, "59:59");
    timer->StartCountUp();
    Run(1.0f);
    EXPECT_EQ(timer->txtCountDown->text, "01:00:00");
    Background(86400);
    EXPECT_EQ(timer->txtCountDown->text, "01 day, 01:00:00");
    Run(1.0f);
    EXPECT_EQ(timer->txtCountDown->text, "01 day, 01:00:01");
    timer->StopCountUp();
    Background(600);
    EXPECT_EQ(timer->txtCountDown->text, "01 day, 01:00:01");
}

} // namespace
} // namespace ZuSdk::TimerTest
