// The simulated analytics and remote-configuration service: the worker-thread answer, the event
// log, remote values from a file or a local server, the fetch interval and what survives restarts.

#include "platform/engine/AtomicFile.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/net/LoopbackServer.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAnalytics.h"
#include "platform/services/SimulatedAttribution.h"
#include "support/EngineFixture.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

using namespace Engine;
using NetTest::FramesUntil;

class SimulatedAnalyticsTest : public EngineTest::EngineFixture {
protected:
    // An answer that never comes within the frames allowed reads as false, the same as a refused
    // or failed fetch.
    bool Fetch(SimulatedAnalytics& s) {
        std::optional<bool> result;
        s.FetchAndActivate([&](bool ok) { result = ok; });
        FramesUntil(runtime(), [&] { return result.has_value(); });
        return result.value_or(false);
    }
    void WriteRemote(const std::string& json) {
        ASSERT_TRUE(WriteFileAtomic(DataFolder::File("remote-config.json"), json));
    }
};

TEST_F(SimulatedAnalyticsTest, DependencyCheckAnswersOnAWorkerThread) {
    SimulatedAnalytics s;
    auto queue = MainThreadQueue::ForCurrentRuntime();
    const auto mainId = std::this_thread::get_id();
    // Atomic because the worker writes it while the main thread runs frames. The optional below
    // needs no such care, since only the posted function writes it, on the main thread.
    std::atomic<bool> otherThread{false};
    std::optional<DependencyStatus> seen;
    s.CheckAndFixDependencies([&, queue](DependencyStatus st) {
        otherThread = std::this_thread::get_id() != mainId;
        s.LogEvent("from_worker", {}); // events are taken from any thread
        queue->Post([&seen, st] { seen = st; });
    });
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return seen.has_value(); }));
    EXPECT_TRUE(otherThread);
    EXPECT_EQ(*seen, DependencyStatus::Available);
    ASSERT_EQ(s.Events().size(), 1u);
}

// However long the worker takes, the answer and the main-thread work it posts land on the
// same frames, so a fixed-step run repeats on a busy machine.
TEST_F(SimulatedAnalyticsTest, DependencyAnswerLandsOnTheSameFrameHoweverSlowTheWorker) {
    // The second delay is far longer than five frames take when run without a pause, so the
    // expected frame numbers hold only if a frame waits for the worker.
    for (const int workerMs : {0, 60}) {
        SCOPED_TRACE(workerMs);
        SimulatedAnalytics s;
        auto queue = MainThreadQueue::ForCurrentRuntime();
        Frames(1);
        const uint64_t asked = Time::frameCount();
        std::atomic<uint64_t> answeredAt{0};
        std::optional<uint64_t> handedBackAt;
        s.CheckAndFixDependencies([&, queue](DependencyStatus) {
            std::this_thread::sleep_for(std::chrono::milliseconds(workerMs));
            answeredAt = Time::frameCount();
            queue->Post([&handedBackAt] { handedBackAt = Time::frameCount(); });
        });
        for (int i = 0; i < 5; ++i) runtime().Frame(); // quicker than the slow worker
        // Asked in frame 10, the worker would answer during frame 11 and its posted work would run
        // in frame 12, for both delays.
        EXPECT_EQ(answeredAt.load(), asked + 1);
        ASSERT_TRUE(handedBackAt.has_value());
        EXPECT_EQ(*handedBackAt, asked + 2);
    }
}

TEST_F(SimulatedAnalyticsTest, DependencyCheckWithoutARuntimeAnswersBeforeReturning) {
    SimulatedAnalytics s;
    runtime_.reset(); // the main-thread queue closes with it
    std::optional<DependencyStatus> seen;
    s.CheckAndFixDependencies([&](DependencyStatus st) { seen = st; });
    // An empty optional equals no status, so this also proves that the callback ran before the
    // call returned, with no frame stepped.
    EXPECT_EQ(seen, DependencyStatus::Available);
}

TEST_F(SimulatedAnalyticsTest, EventsAreAppendedToTheLocalLog) {
    {
        SimulatedAnalytics s;
        s.LogEvent("ad_show_rewarded", {{"success", int64_t{1}}});
        s.LogEvent("ad_impression", {{"value", 0.5}, {"currency", std::string("USD")}});
        Frames(1);
    }
    // Read after the service has been destroyed, so the log is complete. Each event is one JSON
    // object on its own line, with numbers unquoted and parameters in the order given.
    auto text = ReadFile(DataFolder::File("analytics-events.log"));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "{\"name\":\"ad_show_rewarded\",\"params\":{\"success\":1}}\n"
              "{\"name\":\"ad_impression\",\"params\":{\"value\":0.5,\"currency\":\"USD\"}}\n");
}

TEST_F(SimulatedAnalyticsTest, FileValuesBecomeTextAndSurviveARestart) {
    // One value of each kind: the number and the boolean turn into their text, the string loses
    // its escapes and stays text even though it holds JSON, and the null leaves no key at all.
    WriteRemote(R"({"reviveMax": 3, "bonusDrop": false, "adsConfigStr": "{\"a\":1}", "gone": null})");
    {
        SimulatedAnalytics s;
        EXPECT_TRUE(Fetch(s));
        auto v = s.ActiveValues();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->at("reviveMax"), "3");
        EXPECT_EQ(v->at("bonusDrop"), "false");
        EXPECT_EQ(v->at("adsConfigStr"), R"({"a":1})");
        EXPECT_FALSE(v->contains("gone"));
    }
    // With the source gone, the restarted service can only have the value from what the first one
    // stored.
    std::filesystem::remove(DataFolder::File("remote-config.json"));
    SimulatedAnalytics restarted;
    EXPECT_EQ(restarted.ActiveValues()->at("reviveMax"), "3") << "last activated values are kept";
}

TEST_F(SimulatedAnalyticsTest, FetchIntervalSkipsTheSourceUntilItHasPassed) {
    // A pinned clock keeps the interval from passing by itself, however slowly the test runs.
    WallClock::Pin(1'700'000'000'000);
    SimulatedAnalytics s;
    s.SetRemoteConfigSettings({.minimumFetchIntervalMs = 1000, .fetchTimeoutMs = 10000}, nullptr);
    WriteRemote(R"({"k": "1"})");
    EXPECT_TRUE(Fetch(s));
    WriteRemote(R"({"k": "2"})");
    EXPECT_FALSE(Fetch(s));
    EXPECT_EQ(s.ActiveValues()->at("k"), "1");
    // One second is exactly the 1000 ms interval, and that is enough for the next fetch. The
    // refused one in between is not counted, hence a total of 2.
    WallClock::Advance(1.0);
    EXPECT_TRUE(Fetch(s));
    EXPECT_EQ(s.ActiveValues()->at("k"), "2");
    EXPECT_EQ(s.FetchCount(), 2);
}

TEST_F(SimulatedAnalyticsTest, DamagedSourcesKeepTheLastValues) {
    SimulatedAnalytics s;
    // With an interval of 0 each fetch reaches the source, so a false below comes from the damaged
    // data and not from asking too soon.
    s.SetRemoteConfigSettings({.minimumFetchIntervalMs = 0, .fetchTimeoutMs = 10000}, nullptr);
    WriteRemote(R"({"k": "1"})");
    EXPECT_TRUE(Fetch(s));
    // Three kinds of damage: text that is no JSON, valid JSON that is not an object, and an object
    // cut short.
    for (const std::string bad : {"not json", "[1,2]", "{\"k\":"}) {
        WriteRemote(bad);
        EXPECT_FALSE(Fetch(s)) << bad;
        EXPECT_EQ(s.ActiveValues()->at("k"), "1") << bad;
    }
    // Now the stored copy is damaged instead of the source: a new service starts with an empty set
    // of values rather than none.
    ASSERT_TRUE(WriteFileAtomic(DataFolder::File("remote-config-active.json"), "{broken"));
    SimulatedAnalytics restarted;
    EXPECT_TRUE(restarted.ActiveValues()->empty());
}

TEST_F(SimulatedAnalyticsTest, OverridesLieOverFetchedValues) {
    WriteRemote(R"({"reviveMax": "3", "showRank": "false"})");
    SimulatedAnalytics s;
    // Set before the fetch, the override of 9 still wins over the fetched 3, while keys without an
    // override pass through.
    s.SetOverride("reviveMax", "9");
    EXPECT_TRUE(Fetch(s));
    EXPECT_EQ(s.ActiveValues()->at("reviveMax"), "9");
    EXPECT_EQ(s.ActiveValues()->at("showRank"), "false");
}

TEST_F(SimulatedAnalyticsTest, RemoteValuesFromALocalServerWithTimeOut) {
    NetTest::LoopbackServer server;
    server.server.Get("/remote", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"frenzyUnlock": 50})", "application/json");
    });
    server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.Hold();
        res.set_content(R"({"frenzyUnlock": 1})", "application/json");
    });
    ASSERT_TRUE(server.Start());
    SimulatedAnalytics good({.remoteUrl = server.Url("/remote")});
    good.SetRemoteConfigSettings({.minimumFetchIntervalMs = 0, .fetchTimeoutMs = 10000}, nullptr);
    EXPECT_TRUE(Fetch(good));
    EXPECT_EQ(good.ActiveValues()->at("frenzyUnlock"), "50");

    // A separate file for active values matters here: sharing the default one, this service would
    // start with the frenzyUnlock stored by the first and the last check would fail.
    SimulatedAnalytics slow({.remoteUrl = server.Url("/slow"), .activeFile = "slow-active.json"});
    slow.SetRemoteConfigSettings({.minimumFetchIntervalMs = 0, .fetchTimeoutMs = 200}, nullptr);
    EXPECT_FALSE(Fetch(slow));
    EXPECT_FALSE(slow.ActiveValues()->contains("frenzyUnlock"));
    server.Stop();
}

TEST_F(SimulatedAnalyticsTest, PostsAfterTheRuntimeEndedAreDropped) {
    // Taken while the runtime lives, because the handle outlasts it; afterwards Post returns false
    // instead of queueing work that no frame would run.
    auto queue = MainThreadQueue::ForCurrentRuntime();
    runtime_.reset();
    EXPECT_FALSE(queue->Post([] {}));
    StartRuntime();
}

TEST(SimulatedAttributionTest, RefusesAnEmptyTokenAndDropsEventsBeforeStart) {
    const ConsoleMute mute;
    SimulatedAttribution a;
    LogCapture log;
    a.TrackEvent("early");
    // Options without a token are refused, and the refusal does not spoil the valid Start that
    // follows.
    EXPECT_FALSE(a.Start({}));
    EXPECT_TRUE(a.Start({.appToken = "secret-app-token",
                         .environment = AttributionEnvironment::Production,
                         .logLevel = AttributionLogLevel::Info}));
    a.TrackEvent("secret-event-token");
    EXPECT_EQ(a.events(), std::vector<std::string>{"secret-event-token"});
    // Both tokens contain this word, so one search covers the app token and the event token.
    EXPECT_FALSE(log.Contains("secret")) << "tokens never reach the log";
}
