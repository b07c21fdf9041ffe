// SDK start-up and its two logging calls: counters, the splash switch and the throttles.

#include "SdkFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/WallClock.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAnalytics.h"
#include "platform/services/SimulatedAttribution.h"
#include "platform/net/LoopbackServer.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/KelvoConfig.h"
#include "sdk/KelvoLog.h"
#include "sdk/KelvoSdk.h"
#include "sdk/RemoteConfig.h"
#include "sdk/SplashFlag.h"

#include <limits>

using namespace Kelvo;
using NetTest::FramesUntil;

// Runs the whole SDK against a loopback server that accepts everything. Tests of a running SDK
// call StartSdk(); tests of the start-up itself call RuntimeInit() directly and decide for
// themselves whether the splash flag is raised.
class KelvoSdkTest : public SdkTest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        server.server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            res.set_content(req.path.find("session_start") != std::string::npos ? R"({"status":0,"sessionId":"S"})"
                                                                                : R"({"status":0})",
                            "application/json");
        });
        ASSERT_TRUE(server.Start());
        // The log address is redirected before any test starts the SDK, so that the client created
        // during start-up talks to this server.
        KelvoConfig::SetOverrides({{"logBaseUrl", server.Url("/log/v1")}, {"appToken", "A"}});
    }
    void TearDown() override {
        runtime_.reset(); // its transfers end before the server goes
        server.Stop();
        SdkFixture::TearDown();
    }
    std::vector<std::string> Hits(const std::string& fragment) {
        std::vector<std::string> out;
        for (auto& h : server.Hits())
            if (h.find(fragment) != std::string::npos) out.push_back(h);
        return out;
    }
    // Whether one of `hits` holds `fragment`.
    static bool Contains(const std::vector<std::string>& hits, const std::string& fragment) {
        for (const auto& h : hits)
            if (h.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Brings the SDK to a settled state: flag raised, session open, services ready, login event
    // recorded. The flag has to come first, because RuntimeInit() leaves the SDK off without it.
    // The function returns void, as the ASSERT macros need.
    void StartSdk() {
        SplashFlag::Raise();
        KelvoSdk::RuntimeInit();
        ASSERT_TRUE(KelvoSdk::isInitialized);
        ASSERT_TRUE(FramesUntil(runtime(), [] { return KelvoLog::Instance && KelvoLog::Instance->sessionId; }));
        // The worker logs the login event after raising serviceInitialized: wait for the event.
        ASSERT_TRUE(FramesUntil(runtime(), [] {
            auto* analytics = Engine::Services::SimulatedAnalyticsService();
            return AnalyticsManager::serviceInitialized.Get().load() && !analytics->Events().empty();
        }));
        // A frame is 0.1 s, so 31 frames are 3.1 s.
        Frames(31); // past the first 3 seconds of the throttles
    }
    NetTest::LoopbackServer server;
};

// The clock is pinned in milliseconds and the launch time is kept in whole seconds:
// 1,700,000,000,000 becomes 1,700,000,000, stored as decimal text. The second RuntimeInit() must
// find the stored value and leave it alone.
TEST_F(KelvoSdkTest, FirstLaunchTimeIsStoredOnceAndKept) {
    Engine::WallClock::Pin(1'700'000'000'000);
    KelvoSdk::RuntimeInit();
    EXPECT_EQ(KelvoSdk::timeFirstOpen, 1'700'000'000);
    EXPECT_EQ(Engine::Settings::GetString(KelvoSdk::kPrefTimeFirstOpen), "1700000000");
    Engine::WallClock::Advance(500);
    KelvoSdk::RuntimeInit();
    EXPECT_EQ(KelvoSdk::timeFirstOpen, 1'700'000'000);
}

TEST_F(KelvoSdkTest, DamagedFirstLaunchTimeCountsAsFirstLaunch) {
    Engine::WallClock::Pin(1'700'000'000'000);
    // The text starts with digits on purpose: a lenient parser would accept 12. The whole string
    // has to be a number, otherwise the current time is taken as for a new install.
    Engine::Settings::SetString(KelvoSdk::kPrefTimeFirstOpen, "12abc");
    KelvoSdk::RuntimeInit();
    EXPECT_EQ(KelvoSdk::timeFirstOpen, 1'700'000'000);
}

// The play counter works independently of the rest of the SDK. PLAY raises and stores it even with
// no session or ads manager, while LOSE leaves it as it is, so the two calls give 1.
TEST_F(KelvoSdkTest, WithoutTheSplashTheSdkStaysOffButPlaysAreCounted) {
    KelvoSdk::RuntimeInit();
    EXPECT_FALSE(KelvoSdk::isInitialized);
    EXPECT_EQ(KelvoAdsSdk::s_adsManager, nullptr);
    KelvoSdk::LogPlay(GameLoggerLevelPlayState::PLAY);
    KelvoSdk::LogPlay(GameLoggerLevelPlayState::LOSE);
    EXPECT_EQ(Engine::Settings::GetInt(KelvoSdk::kPrefCountPlay), 1);
    // Nothing else is reachable: the ads facade refuses quietly.
    EXPECT_FALSE(KelvoAdsSdk::ShowInterstitial("UI_LKill_BtClose"));
    KelvoAdsSdk::ShowBanner(AdsBannerPosition::Bottom);
    // Starts as true so that the check below proves the callback ran. It is called with false
    // before ShowRewarded() returns, so a caller waiting for the reward is not left hanging.
    bool rewarded = true;
    KelvoAdsSdk::ShowRewarded([&](bool ok) { rewarded = ok; }, "LGoodJob_BtGetMore");
    EXPECT_FALSE(rewarded);
}

TEST_F(KelvoSdkTest, StoredPlayCountsAtTheEdgesNeitherWrapNorGoNegative) {
    struct Case {
        int stored;
        int afterOnePlay;
        bool logged;
    };
    // The count saturates: the largest int stays where it is and does not wrap. A negative stored
    // value is treated as 0, so one play makes it 1, and the log then names the setting. Zero and
    // large values are ordinary and log nothing.
    const Case cases[] = {
        {0, 1, false},
        {std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max(), false},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), false},
        {-1, 1, true},
        {std::numeric_limits<int>::min(), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each round starts from the number stored here, not from the count the round before left
        // in memory.
        Engine::Settings::SetInt(KelvoSdk::kPrefCountPlay, c.stored);
        Engine::LogCapture log;
        KelvoSdk::RuntimeInit();
        KelvoSdk::LogPlay(GameLoggerLevelPlayState::PLAY);
        EXPECT_EQ(KelvoSdk::countPlay, c.afterOnePlay);
        EXPECT_EQ(Engine::Settings::GetInt(KelvoSdk::kPrefCountPlay), c.afterOnePlay);
        EXPECT_EQ(log.Contains("pref_count_play"), c.logged) << log.Text();
    }
}

TEST_F(KelvoSdkTest, MissingAttributionSettingsStopTheStartUp) {
    // One blank attribution event is enough to stop the start-up. The flag is raised as well, so
    // the refusal cannot come from a missing splash.
    KelvoConfig::SetOverrides({{"attributionEventShowRewarded", ""}});
    SplashFlag::Raise();
    Engine::LogCapture log;
    KelvoSdk::RuntimeInit();
    EXPECT_FALSE(KelvoSdk::isInitialized);
    EXPECT_EQ(KelvoAdsSdk::s_adsManager, nullptr);
    EXPECT_TRUE(log.Contains("Attribution settings must be configured in KelvoConfig"));
    KelvoAdsSdk::ShowBanner(AdsBannerPosition::Bottom); // no manager: nothing happens
}

// Taking the first PLAY as 0 s, it is sent; LOSE at 1.0 s falls inside the 3 s window and is
// dropped; the second PLAY at 3.1 s is sent. The window is shared by the two states, so two
// requests are expected and not three.
TEST_F(KelvoSdkTest, PlayAndLoseShareOneThrottle) {
    StartSdk();
    KelvoSdk::LogPlay(GameLoggerLevelPlayState::PLAY, {std::string("level"), int32_t{2}});
    Frames(10); // 1 s: a game shorter than 3 s loses its LOSE line
    KelvoSdk::LogPlay(GameLoggerLevelPlayState::LOSE);
    Frames(21);
    KelvoSdk::LogPlay(GameLoggerLevelPlayState::PLAY);
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return Hits("log_play").size() == 2; }));
    // A few more frames give an unwanted third request the chance to arrive before the count is
    // checked.
    Frames(5);
    // Frames run faster than the network here, so the two requests may arrive in either order.
    const auto hits = Hits("log_play");
    ASSERT_EQ(hits.size(), 2u);
    // The caller's own pairs come first, then countPlay and state. server.Url() returns a full
    // address while a hit holds only the request target, so the part before /log/v1/ is cut off
    // for the comparison.
    const std::string first =
        server.Url("/log/v1/log/A/") + KelvoLog::Instance->clientId + "/log_play?level=_i2&countPlay=_i1&state=PLAY";
    EXPECT_TRUE(Contains(hits, first.substr(first.find("/log/v1/"))));
    EXPECT_TRUE(Contains(hits, "countPlay=_i2&state=PLAY"));
    EXPECT_EQ(Engine::Settings::GetInt(KelvoSdk::kPrefCountPlay), 2);
}

TEST_F(KelvoSdkTest, AThrottledAdEventDropsItsAnalyticsAndAttributionToo) {
    StartSdk();
    auto* analytics = Engine::Services::SimulatedAnalyticsService();
    auto* attribution = Engine::Services::SimulatedAttributionService();
    // Start-up has already recorded events such as the login, so the test compares against this
    // number and not against zero.
    const size_t eventsBefore = analytics->Events().size();
    KelvoSdk::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, "LLevelStart_BtOK",
                     {std::string("level_start"), int32_t{4}});
    // Same frame as the rewarded SHOW, hence inside the throttle window although the ad type
    // differs. The throttle decides before anything is sent, so this call reaches neither the log
    // nor analytics nor attribution.
    KelvoSdk::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, "UI_LKill_BtClose");
    Frames(31);
    // 3.1 s after the first call the window is over. A FAIL goes to the event log alone, which
    // gives two log hits but one new analytics event and one attribution event.
    KelvoSdk::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::FAIL, "LLevelStart_BtOK");
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return Hits("log_ads").size() == 2; }));
    const auto hits = Hits("log_ads");
    EXPECT_TRUE(
        Contains(hits, "log_ads?level_start=_i4&type=REWARDED&state=SHOW&placement=LLevelStart_BtOK&countPlay=_i0"));
    EXPECT_TRUE(Contains(hits, "log_ads?type=REWARDED&state=FAIL"));
    const auto events = analytics->Events();
    ASSERT_EQ(events.size(), eventsBefore + 1) << "only the first event's analytics; FAIL sends none";
    EXPECT_EQ(events.back().name, "ad_show_rewarded");
    EXPECT_EQ(attribution->events(), std::vector<std::string>{"evt-show-rewarded"});
}

TEST_F(KelvoSdkTest, StartUpCreatesItsObjectsAndLoadsRemoteConfig) {
    auto* analytics = Engine::Services::SimulatedAnalyticsService();
    // Set before start-up, because the remote configuration is fetched as part of it. The service
    // delivers text, and "5" must arrive in RemoteConfig as the number 5.
    analytics->SetOverride("reviveMax", "5");
    StartSdk();
    ASSERT_TRUE(FramesUntil(runtime(), [] { return RemoteConfig::CONFIG.reviveMax == 5; }));
    EXPECT_NE(Engine::SceneManager::PersistentScene()->FindRoot("KelvoLog"), nullptr);
    EXPECT_NE(Engine::SceneManager::PersistentScene()->FindRoot("KelvoAppOpen"), nullptr);
    EXPECT_EQ(analytics->Settings().minimumFetchIntervalMs, 1000);
    EXPECT_EQ(analytics->Settings().fetchTimeoutMs, 10000);
    const auto events = analytics->Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "login");
}
