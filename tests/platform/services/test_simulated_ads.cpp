// The simulated ad mediation SDK: load with fill and latency, the full-screen ad's state machine
// (countdown, close, reward, scripted outcomes), and the pause and input hold while it is up.

#include "platform/engine/Time.h"
#include "platform/engine/InputBlock.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/services/TimeScaleHold.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace Engine;

// Takes simulated ads through loading, showing and closing by stepping frames, and compares the
// events recorded on the way with the expected sequence. A listener added in SetUp collects each
// event; InitAndLoad brings a unit to the ready state and empties that record, so a test then sees
// only what its own show causes. Outcomes come from the countdown, from a scripted result or from
// presses on a headless presenter. Several tests also check the global time scale and input block,
// which an ad takes when shown and must give back however it ends.
class SimulatedAdsTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ads = Services::SimulatedAds();
        ASSERT_NE(ads, nullptr);
        ads->AddListener([this](const AdEvent& e) { events.push_back(e); });
    }
    // Frames must pass after each request because both initialisation and loading take time. A
    // failed ASSERT in here returns from this helper only, not from the test that called it.
    void InitAndLoad(AdFormat format, const std::string& unit) {
        ads->Initialize("key");
        Frames(6); // 0.5 s
        ASSERT_TRUE(ads->IsInitialized());
        ads->Load(format, unit);
        Frames(11); // 1 s
        ASSERT_TRUE(ads->IsReady(format, unit));
        events.clear();
    }
    std::vector<AdEventType> Types() const {
        std::vector<AdEventType> t;
        for (const auto& e : events) t.push_back(e.type);
        return t;
    }

    // Not owned: the service ends with the runtime, so after a runtime reset this pointer must not
    // be used and the new service has to be fetched from Services.
    SimulatedAdMediation* ads = nullptr;
    std::vector<AdEvent> events;
};

TEST_F(SimulatedAdsTest, NothingLoadsBeforeInitialisationOrWithoutAKey) {
    ads->Load(AdFormat::Interstitial, "inter");
    ads->Initialize("");
    Frames(20);
    EXPECT_FALSE(ads->IsInitialized());
    // The single event belongs to the early Load. Initialising with an empty key neither starts
    // the service nor reports anything in the 20 frames.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, AdEventType::LoadFailed);
    EXPECT_EQ(events[0].error, AdErrorCode::NotInitialized);
}

TEST_F(SimulatedAdsTest, LoadTakesItsLatencyAndFillRateZeroNeverFills) {
    ads->Initialize("key");
    Frames(6);
    ads->SetFillRate("empty", 0);
    ads->Load(AdFormat::Interstitial, "inter");
    ads->Load(AdFormat::Interstitial, "empty");
    // Five frames fall short of the load latency and eleven exceed it, which brackets the moment
    // the ad becomes ready.
    Frames(5);
    EXPECT_FALSE(ads->IsReady(AdFormat::Interstitial, "inter"));
    Frames(6);
    EXPECT_TRUE(ads->IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_FALSE(ads->IsReady(AdFormat::Interstitial, "empty"));
    bool noFill = false;
    // Searches the whole record because events for initialisation and for the other unit are in it
    // as well.
    for (const auto& e : events) noFill |= e.type == AdEventType::LoadFailed && e.error == AdErrorCode::NoFill;
    EXPECT_TRUE(noFill);
}

TEST_F(SimulatedAdsTest, RewardedWatchedToTheEndRewardsThenHides) {
    InitAndLoad(AdFormat::Rewarded, "rew");
    ads->Show(AdFormat::Rewarded, "rew", "place");
    EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded, "rew")) << "a show consumes the ad";
    Frames(1);
    ASSERT_TRUE(ads->IsShowing());
    EXPECT_EQ(Types(), (std::vector<AdEventType>{AdEventType::Displayed, AdEventType::RevenuePaid}));
    EXPECT_EQ(events[1].placement, "place");
    EXPECT_GT(events[1].revenue, 0);
    // The countdown runs in real time under the held pause; the headless presenter closes as
    // soon as it may.
    Frames(48);
    // 49 frames after the show the ad is still up, and by frame 53 it has closed. The reward has
    // to arrive before Hidden, so a listener that acts on Hidden already knows whether it was
    // earned.
    EXPECT_TRUE(ads->IsShowing());
    Frames(4);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(Types(), (std::vector<AdEventType>{AdEventType::Displayed, AdEventType::RevenuePaid, AdEventType::Reward,
                                                 AdEventType::Hidden}));
}

TEST_F(SimulatedAdsTest, ScriptedOutcomesDecideTheAdThatIsUp) {
    struct Case {
        AdOutcome outcome;
        std::vector<AdEventType> after;
    };
    const std::vector<Case> cases = {
        {AdOutcome::Grant, {AdEventType::Reward, AdEventType::Hidden}},
        {AdOutcome::Decline, {AdEventType::Hidden}},
        {AdOutcome::Fail, {AdEventType::DisplayFailed}},
    };
    InitAndLoad(AdFormat::Rewarded, "rew");
    for (const auto& c : cases) {
        // A show uses up the loaded ad, so the first round uses the one from InitAndLoad and later
        // rounds load their own.
        if (!ads->IsReady(AdFormat::Rewarded, "rew")) {
            ads->Load(AdFormat::Rewarded, "rew");
            Frames(11);
        }
        ads->Show(AdFormat::Rewarded, "rew", "p");
        Frames(2);
        // Drops Displayed and RevenuePaid from the show itself, leaving only the events that the
        // scripted outcome brings.
        events.clear();
        ads->Script(c.outcome);
        Frames(1);
        EXPECT_FALSE(ads->IsShowing()) << static_cast<int>(c.outcome);
        EXPECT_EQ(Types(), c.after) << static_cast<int>(c.outcome);
        EXPECT_FALSE(TimeScaleHold::IsHeld());
        EXPECT_FALSE(InputBlock::IsBlocked());
    }
}

TEST_F(SimulatedAdsTest, ScriptedFailBeforeTheShowFailsItsDisplay) {
    InitAndLoad(AdFormat::Interstitial, "inter");
    // A Fail scripted with no ad up applies to the next show, which then reports neither Displayed
    // nor RevenuePaid.
    ads->Script(AdOutcome::Fail);
    ads->Show(AdFormat::Interstitial, "inter", "p");
    Frames(1);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(Types(), (std::vector<AdEventType>{AdEventType::DisplayFailed}));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(SimulatedAdsTest, ShowWithoutALoadedAdFailsToDisplay) {
    ads->Show(AdFormat::Interstitial, "inter", "p");
    Frames(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, AdEventType::DisplayFailed);
    EXPECT_EQ(events[0].error, AdErrorCode::NotReady);
}

TEST_F(SimulatedAdsTest, CloseBeforeTheCountdownIsIgnored) {
    // With false the presenter does not close by itself, so the ad stays up until the test presses
    // Close.
    ads->SetPresenter(std::make_unique<HeadlessAdPresenter>(false));
    // The service owns the presenter now; this reference holds as long as no other one is set, and
    // the cast fits because this very type was just installed.
    auto& presenter = static_cast<HeadlessAdPresenter&>(ads->presenter());
    InitAndLoad(AdFormat::Interstitial, "inter");
    ads->Show(AdFormat::Interstitial, "inter", "p");
    Frames(1);
    EXPECT_TRUE(presenter.open());
    EXPECT_FALSE(presenter.view().canClose);
    // canClose is still false, so this press has no effect and the ad is showing a frame later.
    // The click that follows is reported without closing it.
    presenter.Press(AdPresenterAction::Close);
    Frames(1);
    EXPECT_TRUE(ads->IsShowing());
    presenter.Press(AdPresenterAction::Click);
    Frames(60);
    EXPECT_TRUE(presenter.view().canClose);
    presenter.Press(AdPresenterAction::Close);
    Frames(1);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_FALSE(presenter.open());
    EXPECT_EQ(Types(), (std::vector<AdEventType>{AdEventType::Displayed, AdEventType::RevenuePaid, AdEventType::Clicked,
                                                 AdEventType::Hidden}));
}

TEST_F(SimulatedAdsTest, AdHoldsThePauseAndTheGameGetsItsOwnScaleBack) {
    ads->SetPresenter(std::make_unique<HeadlessAdPresenter>(false));
    InitAndLoad(AdFormat::Interstitial, "inter");
    const double scaledBefore = Time::time();
    ads->Show(AdFormat::Interstitial, "inter", "p");
    // The hold begins inside Show, before the next frame runs, so no input or scaled time slips in
    // between.
    EXPECT_TRUE(InputBlock::IsBlocked());
    EXPECT_EQ(Time::timeScale(), 0);
    Frames(3);
    // A popup under the ad closes and resumes the game from inside a frame, as game code does:
    // remembered, not obeyed.
    bool resume = true;
    runtime().AddPhaseHook(FramePhase::Pointer, [&] {
        // The flag lets the hook ask only once. The request is kept as the game's own scale, 1,
        // while the effective scale stays 0, and takes effect when the ad ends.
        if (resume) Time::SetTimeScale(1);
        resume = false;
    });
    Frames(3);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_DOUBLE_EQ(Time::time(), scaledBefore) << "no scaled time passes under the ad";
    EXPECT_EQ(TimeScaleHold::GameTimeScale(), 1);
    ads->Script(AdOutcome::Decline);
    Frames(1);
    EXPECT_FALSE(InputBlock::IsBlocked());
    EXPECT_EQ(Time::timeScale(), 1);

    // A game that was paused before the ad stays paused after it.
    ads->Load(AdFormat::Interstitial, "inter");
    Frames(11);
    // The scale to give back is the game's own, here 0; restoring a fixed 1 would unpause a game
    // that was paused.
    Time::SetTimeScale(0);
    ads->Show(AdFormat::Interstitial, "inter", "p");
    Frames(2);
    ads->Script(AdOutcome::Grant);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(SimulatedAdsTest, ServicesEndingWithTheRuntimeReleaseTheHold) {
    InitAndLoad(AdFormat::Interstitial, "inter");
    ads->Show(AdFormat::Interstitial, "inter", "p");
    ASSERT_TRUE(InputBlock::IsBlocked());
    // The runtime ends with the ad still up. The hold and the block can be queried without a
    // runtime, so left in place they would carry over into the next one.
    runtime_.reset();
    EXPECT_FALSE(InputBlock::IsBlocked());
    EXPECT_FALSE(TimeScaleHold::IsHeld());
    StartRuntime();
    // The old stand-in is gone (its address may be reused); the new one starts from nothing.
    ASSERT_NE(Services::SimulatedAds(), nullptr);
    EXPECT_FALSE(Services::SimulatedAds()->IsInitialized()) << "a new runtime gets a fresh stand-in";
    EXPECT_FALSE(Services::SimulatedAds()->IsShowing());
}

TEST_F(SimulatedAdsTest, BannersLoadAndPayWhenShown) {
    ads->Initialize("key");
    Frames(6);
    events.clear();
    ads->CreateBanner("bottom", BannerPlacement::BottomCenter);
    // Shown before its load has finished and without a call to Load: creating the banner starts
    // the load, and revenue is paid only after Loaded.
    ads->ShowBanner("bottom");
    Frames(11);
    EXPECT_TRUE(ads->IsBannerShown("bottom"));
    EXPECT_EQ(Types(), (std::vector<AdEventType>{AdEventType::Loaded, AdEventType::RevenuePaid}));
    ads->HideBanner("bottom");
    EXPECT_FALSE(ads->IsBannerShown("bottom"));
}

TEST_F(SimulatedAdsTest, ListenerThatThrowsDoesNotStopOthers) {
    ads->AddListener([](const AdEvent&) { throw std::runtime_error("bad listener"); });
    int seen = 0;
    ads->AddListener([&](const AdEvent&) { ++seen; });
    ads->Initialize("key");
    Frames(6);
    // The counter was added after the throwing listener, so one event seen means that the
    // exception did not end the round of calls.
    EXPECT_EQ(seen, 1);
}
