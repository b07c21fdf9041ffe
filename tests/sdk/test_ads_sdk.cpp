// The ads facade's rules over the simulated mediation SDK: intervals, the app-open rule, the
// switches, the block list, display failures and callbacks that run once.

#include "SdkFixture.h"

#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/services/SimulatedAnalytics.h"
#include "platform/services/SimulatedAttribution.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/KelvoAppOpenManager.h"
#include "sdk/KelvoConfig.h"
#include "sdk/KelvoSdk.h"
#include "sdk/MediationAdsManager.h"
#include "sdk/RemoteConfig.h"

using namespace Kelvo;

// Drives the ads facade against a simulated mediation SDK and checks when an ad is shown, refused
// or answered without one. SetUp fixes the wall clock at the first open, loads the configuration,
// and lets the ad units load before a test begins. Pass then moves both the wall clock, which
// decides which interval applies, and the engine's real time, against which the time since the
// last ad is measured. CloseAd ends the ad on screen with a chosen outcome and leaves time for the
// next one to load.
class AdsSdkTest : public SdkTest::SdkFixture {
protected:
    static constexpr int64_t kFirstOpen = 1'700'000'000;

    void SetUp() override {
        SdkFixture::SetUp();
        // The pin is in milliseconds and the first open in seconds, hence the factor. Both name
        // the same moment, so a test starts 0 s after the first open.
        Engine::WallClock::Pin(kFirstOpen * 1000);
        KelvoSdk::timeFirstOpen = kFirstOpen;
        // The overrides have to be set before Init, which applies them to CONFIG.
        KelvoConfig::SetOverrides({{"mediationAppOpen", "app-open"}});
        KelvoConfig::Init();
        RemoteConfig::CONFIG.DecodeData(); // block list test1, test2
        ads = Engine::Services::SimulatedAds();
        ads->SetPresenter(std::make_unique<Engine::HeadlessAdPresenter>(false));
        KelvoAppOpenManager::needShowAppOpenFirst = false;
        KelvoAdsSdk::InitAds();
        Frames(20); // initialised and every unit loaded
    }
    // Moves both clocks: the wall clock (since first open) and the engine's real time.
    void Pass(double seconds) {
        Engine::WallClock::Advance(seconds);
        // Adding 0.5 rounds to the nearest frame count; the cast alone would drop a frame whenever
        // the division came out just below a whole number.
        Frames(static_cast<int>(seconds / kDt + 0.5));
    }
    void CloseAd(Engine::AdOutcome outcome = Engine::AdOutcome::Grant) {
        // The outcome is scripted while the ad is up, and the two frames after it let the ad
        // close. Tests of display failures script theirs before the request instead.
        ads->Script(outcome);
        Frames(2);
        Frames(12); // reloaded
    }
    Engine::SimulatedAdMediation* ads = nullptr;
};

TEST_F(AdsSdkTest, InterstitialTimingRules) {
    EXPECT_FALSE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose")) << "nothing in the first 60 s";
    Pass(58);
    EXPECT_FALSE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose"));
    // 58 and 3 make 61 s since the first open, past the 60 s mark, and from there a gap of 40 s
    // applies.
    Pass(3);
    ASSERT_TRUE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose"));
    Frames(1);
    EXPECT_TRUE(ads->IsShowing());
    CloseAd();
    // CloseAd has already run about 1.4 s, so this makes about 39.4 s since the close, just short
    // of 40. The 3 s further on bring it to about 42.4.
    Pass(38);
    EXPECT_FALSE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose")) << "40 s apart, counted from the close";
    Pass(3);
    EXPECT_TRUE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose"));
    Frames(1);
    CloseAd();
    // Takes the time since the first open to about 402 s, past the second mark at 300 s, so the
    // shorter gap applies from here.
    Pass(300);
    EXPECT_TRUE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose"));
    Frames(1);
    CloseAd();
    // With the 1.4 s from CloseAd this is about 21.4 s, under the 22 s gap; another 3 s gives
    // about 24.4.
    Pass(20);
    EXPECT_FALSE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose")) << "22 s apart after 300 s";
    Pass(3);
    EXPECT_TRUE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose"));
}

TEST_F(AdsSdkTest, BlockListRefusesInterstitialsOnly) {
    // Well past the first 60 s, so the refusal below comes from the block list and not from the
    // timing.
    Pass(100);
    EXPECT_FALSE(KelvoAdsSdk::ShowInterstitial("test1"));
    bool reward = false;
    KelvoAdsSdk::ShowRewarded([&](bool ok) { reward = ok; }, "test1");
    Frames(1);
    EXPECT_TRUE(ads->IsShowing()) << "rewarded ads ignore the block list";
    CloseAd(Engine::AdOutcome::Grant);
    EXPECT_TRUE(reward);
}

TEST_F(AdsSdkTest, AfterARewardedAdTheNextInterstitialWaitsTheFullInterval) {
    Pass(100);
    KelvoAdsSdk::ShowRewarded([](bool) {}, "LGoodJob_BtGetMore");
    Frames(1);
    Pass(10);  // the ad stays up for 10 s
    CloseAd(); // closes in its first frame, then runs 1.4 s more
    Pass(38);
    // About 39.4 s after the close, so still refused, and one more second allows it. Counted from
    // the opening it would be some 10 s more and already allowed here, so the check shows that the
    // close is what counts.
    EXPECT_FALSE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose"));
    Pass(1);
    EXPECT_TRUE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose"));
}

TEST_F(AdsSdkTest, FreeAdsAndDeveloperSwitches) {
    Pass(100);
    KelvoConfig::CONFIG.freeAds = true;
    // Free ads report success although nothing is shown, while developer mode below reports false.
    // Rewarded requests are granted in both.
    EXPECT_TRUE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose"));
    // An optional, so that an answer of false can be told from no answer yet. The check follows
    // without a frame in between, so the grant has to come inside the call.
    std::optional<bool> reward;
    KelvoAdsSdk::ShowRewarded([&](bool ok) { reward = ok; }, "LGoodJob_BtGetMore");
    EXPECT_EQ(reward, true) << "granted at once";
    KelvoAdsSdk::ShowBanner(AdsBannerPosition::Bottom);
    Frames(2);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_FALSE(ads->IsBannerShown("banner-bottom"));

    // Turned off again so that the results below come from developer mode alone.
    KelvoConfig::CONFIG.freeAds = false;
    KelvoAdsSdk::SetDevelop();
    EXPECT_FALSE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose"));
    reward.reset();
    KelvoAdsSdk::ShowRewarded([&](bool ok) { reward = ok; }, "LGoodJob_BtGetMore");
    EXPECT_EQ(reward, true);
    KelvoAdsSdk::ShowBanner(AdsBannerPosition::Bottom);
    Frames(2);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_FALSE(ads->IsBannerShown("banner-bottom"));
}

TEST_F(AdsSdkTest, BannerShowsWhenAllowed) {
    KelvoAdsSdk::ShowBanner(AdsBannerPosition::Bottom);
    EXPECT_TRUE(ads->IsBannerShown("banner-bottom"));
    KelvoAdsSdk::ShowBanner(AdsBannerPosition::Top); // no top unit: the bottom one stays chosen
    EXPECT_TRUE(ads->IsBannerShown("banner-bottom"));
}

TEST_F(AdsSdkTest, AppOpenThirtySecondRule) {
    struct Case {
        float lastShow; // s_lastTimeShowInter, engine real seconds
        float now;
        bool shown;
    };
    // Sorted by now, because the loop can just run the engine's clock forward. A last show at 15 s
    // or earlier does not count, so 15 to 20 shows an ad after 5 s, whereas 16 to 40 is refused at
    // 24 s and 16 to 46.5 passes at 30.5 s.
    const std::vector<Case> cases = {
        {0, 5, true},      // never shown
        {15, 20, true},    // recorded within the first 15 s
        {16, 40, false},   // 24 s ago
        {16, 46.5f, true}, // 30.5 s ago
        {100, 129, false},
    };
    for (const auto& c : cases) {
        while (Engine::Time::realtimeSinceStartup() < c.now - 1e-3) Frames(1);
        // An earlier case may have used up the loaded ad. It is loaded again so that a refusal can
        // come from the time rule alone.
        if (!ads->IsReady(Engine::AdFormat::AppOpen, "app-open")) {
            ads->Load(Engine::AdFormat::AppOpen, "app-open");
            Frames(11);
        }
        // Written directly, replacing whatever the previous case left in it.
        KelvoAdsSdk::s_lastTimeShowInter = c.lastShow;
        int completed = 0;
        KelvoAdsSdk::ShowAppOpen([&] { ++completed; });
        Frames(1);
        EXPECT_EQ(ads->IsShowing(), c.shown) << c.lastShow << " " << c.now;
        if (c.shown) {
            CloseAd();
        }
        // The callback runs once whether the ad was shown and closed or refused, so a caller
        // waiting on it can go on either way.
        EXPECT_EQ(completed, 1) << c.lastShow << " " << c.now;
    }
}

TEST_F(AdsSdkTest, AppOpenRequestWithNothingLoadedStillSetsTheTime) {
    // Set before the loaded ad is used up, so that the reload after its close fails and the unit
    // stays empty.
    ads->SetFillRate("app-open", 0);
    ads->Show(Engine::AdFormat::AppOpen, "app-open", "x"); // consume the loaded one
    Frames(1);
    CloseAd(Engine::AdOutcome::Decline);
    ASSERT_FALSE(ads->IsReady(Engine::AdFormat::AppOpen, "app-open"));
    // Zero counts as no earlier ad, so the 30 second rule lets the request through and the empty
    // unit is what it meets.
    KelvoAdsSdk::s_lastTimeShowInter = 0;
    KelvoAdsSdk::ShowAppOpen(nullptr);
    EXPECT_FLOAT_EQ(KelvoAdsSdk::s_lastTimeShowInter, KelvoAdsSdk::Now());
}

TEST_F(AdsSdkTest, ReturnFromBackgroundShowsAnAppOpenAd) {
    Pass(40);
    // Pausing and resuming stands for leaving the app and coming back to it; the resume is what
    // leads to the ad.
    runtime().SetPaused(true);
    runtime().SetPaused(false);
    Frames(1);
    EXPECT_TRUE(ads->IsShowing());
    EXPECT_EQ(ads->CurrentView()->format, Engine::AdFormat::AppOpen);
}

TEST_F(AdsSdkTest, RewardedDisplayFailureAnswersFalseOnce) {
    Pass(100);
    // Scripted before the request, so the ad fails on display instead of closing after it was
    // shown.
    ads->Script(Engine::AdOutcome::Fail);
    int calls = 0;
    std::optional<bool> reward;
    KelvoAdsSdk::ShowRewarded(
        [&](bool ok) {
            ++calls;
            reward = ok;
        },
        "LGameOver_BtRevive");
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reward, false);
    Frames(12);
    EXPECT_TRUE(KelvoAdsSdk::IsRewardedReady()) << "loads again";
}

TEST_F(AdsSdkTest, InterstitialDisplayFailureRunsTheClosingStep) {
    Pass(100);
    ads->Script(Engine::AdOutcome::Fail);
    ASSERT_TRUE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose"));
    // The time is already set when the ad is handed over. The failure then sets it again a little
    // later, so a failed display also starts a new wait, just as a close does.
    const float handedOver = KelvoAdsSdk::s_lastTimeShowInter;
    Pass(1);
    EXPECT_GT(KelvoAdsSdk::s_lastTimeShowInter, handedOver);
}

TEST_F(AdsSdkTest, AStrayHiddenCannotGrantTwice) {
    Pass(100);
    int calls = 0;
    KelvoAdsSdk::ShowRewarded([&](bool) { ++calls; }, "LGoodJob_BtGetMore");
    Frames(1);
    CloseAd(Engine::AdOutcome::Grant);
    // The cast relies on InitAds having installed a MediationAdsManager. It is needed to reach the
    // stored callback, which must be empty once it has run.
    auto* manager = static_cast<MediationAdsManager*>(KelvoAdsSdk::s_adsManager.Get().get());
    EXPECT_EQ(manager->_onRewardedClosed, nullptr);
    // A second hide from a misbehaving SDK finds no callback.
    ads->Show(Engine::AdFormat::Rewarded, KelvoConfig::CONFIG.mediationRewarded, "x");
    Frames(1);
    CloseAd(Engine::AdOutcome::Grant);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsSdkTest, ReloadDelaysGrowAndStop) {
    // The delay doubles with the attempt, 1 s for attempt 0 up to 64 s for attempt 6, and stays at
    // 64 from there.
    const std::vector<float> expected = {1, 2, 4, 8, 16, 32, 64, 64, 64};
    for (int i = 0; i < static_cast<int>(expected.size()); ++i)
        EXPECT_EQ(MediationAdsManager::RetryDelay(i), expected[i]) << i;
    // Failing loads retry on real time, also while the game is paused.
    ads->SetFillRate(KelvoConfig::CONFIG.mediationInterstitial, 0);
    // Uses up the loaded interstitial. With the fill rate at 0 the reload during CloseAd fails,
    // which is the first counted attempt.
    ads->Show(Engine::AdFormat::Interstitial, KelvoConfig::CONFIG.mediationInterstitial, "x");
    Frames(1);
    CloseAd(Engine::AdOutcome::Decline);
    auto* manager = static_cast<MediationAdsManager*>(KelvoAdsSdk::s_adsManager.Get().get());
    Engine::Time::SetTimeScale(0);
    const int before = manager->_interstitialRetryAttempt;
    EXPECT_GE(before, 1);
    // Waits out the current delay, converted to frames, plus 12 for the load itself to fail. The
    // next delay is longer, so just one more failure fits in.
    Frames(static_cast<int>(MediationAdsManager::RetryDelay(before) / kDt) + 12);
    EXPECT_EQ(manager->_interstitialRetryAttempt, before + 1);
}

TEST_F(AdsSdkTest, RevenueGoesToAnalyticsAndAttribution) {
    // Both receivers have to be ready before the ad is shown, as the revenue is reported while it
    // is on screen and not at its close.
    AnalyticsManager::serviceInitialized = true;
    Engine::Services::Attribution()->Start({.appToken = "t"});
    Pass(100);
    ASSERT_TRUE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose"));
    Frames(1);
    const auto events = Engine::Services::SimulatedAnalyticsService()->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "ad_impression");
    // Collected in order, because the checks below pick parameters by position: 2 is ad_unit_name
    // and 5 is currency.
    std::vector<std::string> names;
    for (const auto& p : events[0].parameters) names.push_back(p.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(events[0].parameters[2].value), "interstitial");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[5].value), "USD");
    const auto& revenues = Engine::Services::SimulatedAttributionService()->revenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_GT(revenues[0].revenue, 0);
    EXPECT_EQ(revenues[0].adUnit, "interstitial");
}
