// The event-log client against a real server on the loopback address: URLs, the queue before
// the session, moves, retries and hostile answers.

#include "SdkFixture.h"

#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/net/LoopbackServer.h"
#include "sdk/KelvoConfig.h"
#include "sdk/KelvoLog.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

using namespace Kelvo;
using NetTest::FramesUntil;

// A stored client id of the documented form (24 characters of a-z0-9).
const std::string kId = "abcdefghijklmnopqrstuvwx";

// Gives a test one loopback server whose replies it can script. The handler runs on a server
// thread while the test drives the runtime, so `answer` is shared between threads and is touched
// only under `mutex`. SetUp writes the address, the token and a stored client id before any client
// exists; Start() then creates the client, so a test that wants another configuration must set it
// before calling Start().
class KelvoLogTest : public SdkTest::SdkFixture {
protected:
    // status, body for a request target; the default opens a session and delivers everything.
    using Answer = std::function<std::pair<int, std::string>(const std::string& target)>;

    void SetUp() override {
        SdkFixture::SetUp();
        server.server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            // Recorded before the reply is chosen, so a request that is later held or answered
            // with an error still counts as a hit. The retry tests rely on this.
            server.Record(req);
            Answer a;
            {
                // The function is copied under the lock and called outside it. A reply that hangs
                // in Hold() therefore cannot block SetAnswer() or another request.
                std::lock_guard lock(mutex);
                a = answer;
            }
            if (a) {
                auto [status, body] = a(req.target);
                if (status < 0) {
                    server.Hold(); // slower than any client time-out
                    status = 200;
                }
                res.status = status;
                res.set_content(body, "application/json");
                return;
            }
            res.set_content(req.target.find("session_start") != std::string::npos ? R"({"status":0,"sessionId":"S1"})"
                                                                                  : R"({"status":0})",
                            "application/json");
        });
        ASSERT_TRUE(server.Start());
        KelvoConfig::CONFIG.logBaseUrl = server.Url("/log/v1");
        KelvoConfig::CONFIG.appToken = "A";
        // A valid id stored in advance is used as it stands, which makes the client's URLs
        // predictable: the tests compare whole request targets built from kId.
        Engine::Settings::SetString(KelvoLog::CLIENT_ID, kId);
    }
    void TearDown() override {
        runtime_.reset(); // its transfers end before the server goes
        server.Stop();
        SdkFixture::TearDown();
    }
    void SetAnswer(Answer a) {
        std::lock_guard lock(mutex);
        answer = std::move(a);
    }
    // The reference is to the current Instance, so it must not be used after a test destroys that
    // object.
    KelvoLog& Start() {
        KelvoLog::Init();
        return *KelvoLog::Instance;
    }
    // The empty default fragment is found at position 0 of every string, so Hits() returns all
    // recorded targets, in recorded order.
    std::vector<std::string> Hits(const std::string& fragment = "") {
        std::vector<std::string> out;
        for (auto& h : server.Hits())
            if (h.find(fragment) != std::string::npos) out.push_back(h);
        return out;
    }
    // Engine times at which the count of hits containing `fragment` grew, until it reaches `n`.
    std::vector<double> WatchHits(const std::string& fragment, size_t n, int maxFrames = 1500) {
        std::vector<double> times;
        size_t seen = 0;
        FramesUntil(
            runtime(),
            [&] {
                // Hits are counted between frames, so a time is that of the frame which noticed
                // the hit, not of its arrival. Hits that came before the call get the time of the
                // first check, and several noticed together share one time. The result is shorter
                // than `n` when the frames run out, and can be longer when a burst passes `n`, so
                // callers check its size before they index it.
                const size_t now = Hits(fragment).size();
                for (; seen < now; ++seen) times.push_back(Engine::Time::realtimeSinceStartup());
                return seen >= n;
            },
            maxFrames);
        return times;
    }

    NetTest::LoopbackServer server;
    std::mutex mutex;
    Answer answer;
};

TEST_F(KelvoLogTest, EventsBeforeTheSessionGoOutInOrderAfterIt) {
    // No frame has run when the two events are logged, so there is no session yet and both land in
    // pendingRequests. The start request then has to be the first of the three hits, followed by
    // the queue in the order of the calls.
    KelvoLog& log = Start();
    EXPECT_FALSE(log.sessionId);
    KelvoLog::Log("log_play", {std::string("countPlay"), int32_t{3}, std::string("state"), std::string("PLAY")});
    KelvoLog::Log("second", {});
    EXPECT_EQ(log.pendingRequests.size(), 2u);
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return Hits().size() == 3; }));
    // A target is the base path, the action, the token and the client id, then the event name and
    // the query. Integers carry the prefix _i, plain strings carry none, and an event without
    // pairs gets no question mark.
    EXPECT_EQ(Hits(), (std::vector<std::string>{"/log/v1/session_start/A/" + kId + "?version=_i0&platform=_i4",
                                                "/log/v1/log/A/" + kId + "/log_play?countPlay=_i3&state=PLAY",
                                                "/log/v1/log/A/" + kId + "/second"}));
    EXPECT_EQ(log.sessionId, "S1");
    KelvoLog::SetProperties({std::string("vip"), true});
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return Hits().size() == 4; }));
    EXPECT_EQ(Hits().back(), "/log/v1/set/A/" + kId + "?vip=_bTrue");
}

// An event's URL is fixed when Log() is called, not when it is sent. "early" is queued under
// /log/v1 and keeps that address although the session opens only after the move; "late" is logged
// after the move and goes to /moved.
TEST_F(KelvoLogTest, AMoveChangesLaterUrlsOnly) {
    const std::string moved = server.Url("/moved");
    SetAnswer([moved](const std::string& t) -> std::pair<int, std::string> {
        // rfind with position 0 tests for a prefix, so just the first address answers with a move.
        // The session_start that follows arrives under /moved, falls through to the next line and
        // gets the session S2.
        if (t.rfind("/log/v1/session_start", 0) == 0) return {200, R"({"status":1,"baseUrl":")" + moved + "\"}"};
        if (t.find("session_start") != std::string::npos) return {200, R"({"status":0,"sessionId":"S2"})"};
        return {200, R"({"status":0})"};
    });
    KelvoLog& log = Start();
    KelvoLog::Log("early", {});
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return log.sessionId.has_value(); }));
    KelvoLog::Log("late", {});
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return Hits("late").size() == 1 && Hits("early").size() == 1; }));
    EXPECT_EQ(Hits("early"), std::vector<std::string>{"/log/v1/log/A/" + kId + "/early"});
    EXPECT_EQ(Hits("late"), std::vector<std::string>{"/moved/log/A/" + kId + "/late"});
    EXPECT_EQ(log.baseUrl, moved);
}

// Both events are queued before the session opens, so "good" has to wait behind "bad". Status 500
// fails each attempt at "bad"; after the sixth the entry is discarded and the queue moves on
// without another retry pause.
TEST_F(KelvoLogTest, AnEntryFailingSixTimesIsDroppedAndTheNextGoesAtOnce) {
    SetAnswer([](const std::string& t) -> std::pair<int, std::string> {
        if (t.find("session_start") != std::string::npos) return {200, R"({"status":0,"sessionId":"S"})"};
        if (t.find("/bad") != std::string::npos) return {500, "{}"};
        return {200, R"({"status":7})"}; // any status counts as delivered
    });
    // This token replaces the "A" from SetUp, which is why the discarded URL expected below
    // contains /log/test/ and not /log/A/. With a real token that line would not show the URL.
    KelvoConfig::CONFIG.appToken = KelvoLog::kPlaceholderToken; // debug lines on
    Engine::Settings::SetString(KelvoLog::CLIENT_ID, kId);
    Engine::LogCapture capture;
    Start();
    KelvoLog::Log("bad", {});
    KelvoLog::Log("good", {});
    const auto bad = WatchHits("/bad", 6);
    ASSERT_EQ(bad.size(), 6u);
    // Six attempts have five gaps, and each must last at least the retry time. The 1e-6 absorbs
    // rounding in the subtraction of two floating-point times.
    for (size_t i = 1; i < bad.size(); ++i) EXPECT_GE(bad[i] - bad[i - 1], KelvoLog::LOG_RETRY_TIME - 1e-6) << i;
    const auto good = WatchHits("/good", 1);
    ASSERT_EQ(good.size(), 1u);
    EXPECT_LT(good[0] - bad.back(), 1.0) << "the next entry follows the dropped one at once";
    // Forty frames of 0.1 s let four more seconds of engine time pass before the attempts are
    // counted again.
    Frames(40);
    EXPECT_EQ(Hits("/bad").size(), 6u);
    EXPECT_TRUE(capture.Contains("discard log: " + server.Url("/log/v1/log/test/" + kId + "/bad")));
}

// The session is open before the event is logged, so this send does not start from the queue. An
// HTTP 200 whose body is not JSON counts as a failure. The first send and five repeats make six
// hits, after which the entry is gone from pendingRequests too.
TEST_F(KelvoLogTest, FailedDirectSendGetsFiveMoreAttempts) {
    SetAnswer([](const std::string& t) -> std::pair<int, std::string> {
        if (t.find("session_start") != std::string::npos) return {200, R"({"status":0,"sessionId":"S"})"};
        return {200, "not json"};
    });
    KelvoLog& log = Start();
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return log.sessionId.has_value(); }));
    KelvoLog::Log("e", {});
    ASSERT_EQ(WatchHits("/e", 6).size(), 6u);
    Frames(40);
    EXPECT_EQ(Hits("/e").size(), 6u);
    EXPECT_TRUE(log.pendingRequests.empty());
}

TEST_F(KelvoLogTest, HostileSessionAnswersAreRetriedEveryFiveSeconds) {
    std::vector<std::pair<int, std::string>> script = {
        {500, "{}"},
        {200, "garbage {"},
        {200, R"({"status":0})"},                       // no sessionId: refused
        {200, R"({"status":1,"baseUrl":"ftp://x/y"})"}, // unsafe move: refused
        {200, R"({"status":1,"baseUrl":""})"},
        {-1, ""}, // slower than the time-out
        {200, R"({"status":0,"sessionId":"OK"})"},
    };
    // The fixture copies the answer function for each request, so a counter held by value would
    // start afresh in every copy. The shared pointer lets all copies advance one index.
    auto index = std::make_shared<size_t>(0);
    SetAnswer([script, index](const std::string&) {
        // The index is clamped to the last entry: requests 0 to 6 walk through the script, and a
        // later one would get the accepted session again.
        const size_t i = std::min((*index)++, script.size() - 1);
        return script[i];
    });
    KelvoLog& log = Start();
    // Shortened so that the held sixth answer fails after 0.3 s of waiting and the test need not
    // sit through the default time-out.
    log.requestTimeoutSeconds = 0.3f;
    // The first request went out with the default time-out; later ones use 0.3 s.
    const auto times = WatchHits("session_start", script.size(), 3000);
    ASSERT_EQ(times.size(), script.size());
    // Seven requests have six gaps. Every refusal, whether a bad status, a bad body, a missing
    // session id, an unacceptable address or a time-out, has to wait out the same pause.
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], KelvoLog::SESSION_START_RETRY_TIME - 1e-6) << i;
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return log.sessionId.has_value(); }));
    EXPECT_EQ(log.sessionId, "OK");
    // Neither the ftp address nor the empty one may have replaced the base URL on the way.
    EXPECT_EQ(log.baseUrl, server.Url("/log/v1"));
}

// Every answer is a move, here to the address already in use, so the client would circle for ever
// without a limit. Requests 0 to 4 follow one another at once; the fifth move in a row brings the
// pause between times[4] and times[5]. The count then starts again, so request 6 follows request 5
// at once.
TEST_F(KelvoLogTest, FiveMovesInARowThenAPause) {
    const std::string again = server.Url("/log/v1");
    SetAnswer([again](const std::string&) -> std::pair<int, std::string> {
        return {200, R"({"status":1,"baseUrl":")" + again + "\"}"};
    });
    Start();
    const auto times = WatchHits("session_start", 7);
    ASSERT_EQ(times.size(), 7u);
    EXPECT_LT(times[4] - times[0], 2.0) << "the first moves follow at once";
    EXPECT_GE(times[5] - times[4], KelvoLog::SESSION_START_RETRY_TIME - 1e-6);
    EXPECT_LT(times[6] - times[5], 2.0);
}

TEST_F(KelvoLogTest, GetPropertiesWithoutSessionAndWithoutKeys) {
    SetAnswer([](const std::string& t) -> std::pair<int, std::string> {
        if (t.find("session_start") != std::string::npos) return {500, ""};
        return {200, R"({"status":0,"message":"ok"})"};
    });
    KelvoLog& log = Start();
    // This local hides the fixture member of the same name; the server's replies were already set
    // through SetAnswer(). The callbacks write to it by reference, so the test has to wait for the
    // last one before it returns.
    std::optional<GetPropertiesResponse<int>> answer;
    KelvoLog::GetProperties<int>([&](auto r) { answer = r; }, {"a"});
    // No frame has run since the call: without a session the callback is invoked synchronously,
    // with status 1 and a fixed message, and no request is made.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 1);
    EXPECT_EQ(answer->message, "Session null. Call Start first");

    // The server refuses to open a session in this test, so the id is set by hand to get past the
    // session check.
    log.sessionId = "S";
    bool called = false;
    // An empty key list is a silent no-op: neither a callback nor a request follows, even with a
    // session.
    KelvoLog::GetProperties<int>([&](auto) { called = true; }, {});
    Frames(10);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Hits("/get/").empty());

    answer.reset();
    KelvoLog::GetProperties<int>([&](auto r) { answer = r; }, {"x y", "z"});
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return answer.has_value(); }));
    // The keys travel as one string array: prefix _S, each key percent-encoded, joined by
    // semicolons. "x y" and "z" become _Sx%20y;z.
    EXPECT_EQ(Hits("/get/"), std::vector<std::string>{"/log/v1/get/A/" + kId + "?keys=_Sx%20y;z"});
    EXPECT_EQ(answer->message, "ok");
}

TEST_F(KelvoLogTest, ClientIdIsMadeOnceAndReused) {
    // SetUp stored a valid id, which has to go before the client will make one of its own.
    Engine::Settings::DeleteKey(KelvoLog::CLIENT_ID);
    // Copied into a string because the client that owns it is destroyed below. The second client
    // must then find the same id in the settings.
    const std::string first = Start().clientId;
    ASSERT_EQ(first.size(), 24u);
    EXPECT_EQ(first.find_first_not_of(KelvoLog::CHARS), std::string::npos);
    EXPECT_EQ(Engine::Settings::GetString(KelvoLog::CLIENT_ID), first);
    Engine::Destroy(KelvoLog::Instance->gameObject());
    Frames(1);
    EXPECT_EQ(Start().clientId, first);
}

// "A" is not the placeholder token, so debug lines stay off. The check looks for the token and id
// part that the event's URL contains, and for the "sessionId" field of the server's answer.
TEST_F(KelvoLogTest, RealTokensKeepUrlsOutOfTheLog) {
    Engine::LogCapture capture;
    KelvoLog& log = Start();
    KelvoLog::Log("e", {});
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return log.sessionId && Hits("/e").size() == 1; }));
    EXPECT_FALSE(capture.Contains("/A/" + kId));
    EXPECT_FALSE(capture.Contains("sessionId"));
}

TEST_F(KelvoLogTest, AStoredClientIdOfAnotherFormIsReplaced) {
    // The rows break the form in different ways: path and query characters, one character,
    // capitals, 25 characters, and two strings of exactly 24 that end in a slash or a percent
    // escape. The last two show that length alone is not enough.
    const char* hostile[] = {"../../evil?x=1#",          "C",
                             "ABCDEFGHIJKLMNOPQRSTUVWX", "abcdefghijklmnopqrstuvwxy",
                             "abcdefghijklmnopqrstuvw/", "abcdefghijklmnopqrstu%2F"};
    for (const char* stored : hostile) {
        SCOPED_TRACE(stored);
        Engine::Settings::SetString(KelvoLog::CLIENT_ID, stored);
        Engine::LogCapture capture;
        KelvoLog& log = Start();
        EXPECT_TRUE(KelvoLog::IsValidClientId(log.clientId)) << log.clientId;
        EXPECT_EQ(Engine::Settings::GetString(KelvoLog::CLIENT_ID), log.clientId);
        EXPECT_TRUE(capture.Contains("stored client id is not 24 characters")) << capture.Text();
        // Waiting for the session makes sure that at least one URL was built from the replacement
        // id before the hits are searched.
        ASSERT_TRUE(FramesUntil(runtime(), [&] { return log.sessionId.has_value(); }));
        for (const std::string& hit : Hits()) EXPECT_EQ(hit.find("evil"), std::string::npos) << hit;
        Engine::Destroy(log.gameObject());
        Frames(1);
    }
}

// Answers far larger or deeper than any real one: each is cut off at its cap while it arrives,
// the session stays closed (and is retried), and no frame stalls on it.
TEST_F(KelvoLogTest, HugeAndDeepAnswersAreRefusedWithinTheirCap) {
    struct Case {
        const char* name;
        size_t size;    // bytes the server would send
        bool announced; // with a Content-Length header, else chunked
        char fill;      // '[' makes it nested all the way down
        const char* logged;
    };
    // Two limits are told apart here. The 2 MB row is nested but passes the size cap first, so the
    // size message is expected. The 60 KiB row is 61440 bytes, below the cap of 65536, so only the
    // depth limit can refuse it.
    const Case cases[] = {
        {"200 MB streamed", size_t{200} << 20, false, 'x', "larger than 65536 bytes"},
        {"200 MB announced", size_t{200} << 20, true, 'x', "larger than 65536 bytes"},
        {"2 MB nested", size_t{2} << 20, false, '[', "larger than 65536 bytes"},
        {"60 KiB nested", size_t{60} << 10, true, '[', "nested deeper than 16 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetTest::LoopbackServer hostile;
        std::atomic<size_t> sent{0};
        hostile.server.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
            // Pieces of 64 KiB, so the server holds no more than one of them at a time.
            auto piece = [&, c](size_t offset, httplib::DataSink& sink) {
                const std::string bytes(std::min<size_t>(64 << 10, c.size - offset), c.fill);
                // A failed write means that the client has closed the connection. Returning false
                // ends the transfer, and `sent` counts just the pieces that were written.
                if (!sink.write(bytes.data(), bytes.size())) return false;
                sent += bytes.size();
                return true;
            };
            if (c.announced) {
                res.set_content_provider(
                    c.size, "application/json",
                    [piece](size_t offset, size_t, httplib::DataSink& sink) { return piece(offset, sink); });
            } else {
                res.set_chunked_content_provider("application/json",
                                                 [piece, c](size_t offset, httplib::DataSink& sink) {
                                                     // A chunked body has no announced length, so the
                                                     // provider must say when it ends. The announced
                                                     // variant needs no such step, because httplib stops
                                                     // at the given size.
                                                     if (offset >= c.size) {
                                                         sink.done();
                                                         return true;
                                                     }
                                                     return piece(offset, sink);
                                                 });
            }
        });
        ASSERT_TRUE(hostile.Start());
        // Overrides the address from SetUp, so the client of this round talks to `hostile` and not
        // to the fixture's server.
        KelvoConfig::CONFIG.logBaseUrl = hostile.Url("/log/v1");
        Engine::LogCapture capture;
        KelvoLog& log = Start();

        // A coarse guard only, far above a frame's budget so that a busy machine cannot trip it:
        // parsing a whole 200 MB answer on the main thread takes seconds. The caps themselves are
        // checked below by what the server managed to send.
        int stalledFrames = 0;
        // Ends as soon as the expected refusal is logged, or after 400 frames. The sleep of 1 ms
        // gives the network threads real time to work, since frames would otherwise run far ahead
        // of them.
        for (int frame = 0; frame < 400 && !capture.Contains(c.logged); ++frame) {
            const auto begin = std::chrono::steady_clock::now();
            runtime().Frame();
            stalledFrames += std::chrono::steady_clock::now() - begin >= std::chrono::milliseconds(500);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(capture.Contains(c.logged)) << capture.Text();
        EXPECT_FALSE(log.sessionId.has_value());
        EXPECT_EQ(stalledFrames, 0);
        Engine::Destroy(log.gameObject());
        Frames(1);
        // The server stops before `sent` is read, and before `sent`, which the handler refers to,
        // goes out of scope at the end of the round.
        hostile.Stop();
        // What the server got rid of before the client hung up: the cap plus socket buffers, far
        // from the whole answer.
        if (c.size > (size_t{8} << 20)) {
            // Checked for the two 200 MB rows only; the smaller bodies could not reach 16 MB even
            // if they were sent whole.
            EXPECT_LT(sent.load(), size_t{16} << 20);
        }
    }
}

TEST_F(KelvoLogTest, AnUnreadableAnswerIsLoggedWhateverTheToken) {
    SetAnswer([](const std::string& t) -> std::pair<int, std::string> {
        if (t.find("session_start") != std::string::npos) return {200, R"({"status":0,"sessionId":"S"})"};
        return {200, "not json"};
    });
    // Capturing starts before the client exists, so nothing it logs is missed. The "unreadable
    // answer" line must appear although debug lines are off.
    Engine::LogCapture capture;
    KelvoLog& log = Start(); // a real token: debug lines off
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return log.sessionId.has_value(); }));
    KelvoLog::Log("e", {});
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return capture.Contains("unreadable answer"); }));
    EXPECT_FALSE(capture.Contains("/A/C")) << "the URL stays out of the log";
}
