// Request headers, download progress, the no-data time-out and redirects, against loopback.

#include "platform/engine/Time.h"
#include "platform/net/Http.h"
#include "platform/net/LoopbackServer.h"
#include "support/EngineFixture.h"

#include <optional>

using namespace Engine;
using NetTest::FramesUntil;

// Checks request headers, download progress, the no-data limit and redirects by sending requests
// to a loopback server. Its main tool is the /paced route, whose handler waits at a counting gate
// before each piece, so the test thread decides when data leaves and can read the progress in
// between. Tests that need only the final answer go through SendNow; the others send by themselves
// and run frames step by step. The gate is shared by the test and server threads under its own
// mutex, and TearDown must open it before stopping the server.
class HttpDownloadTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        server.server.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Authorization") + "|" + req.get_header_value("X-Game"), "text/plain");
        });
        server.server.Post("/post", [](const httplib::Request& req, httplib::Response& res) {
            // Reports the body's size rather than the body, because one test posts 2 MiB.
            res.set_content((req.has_header("Expect") ? "expect:" + req.get_header_value("Expect") : "no expect") +
                                "|" + req.get_header_value("Content-Type") + "|" + std::to_string(req.body.size()),
                            "text/plain");
        });
        // Sends `bytes` in 1 KiB pieces, one piece each time the test releases a gate, with or
        // without a Content-Length.
        server.server.Get("/paced", [this](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.get_param_value("bytes"));
            // The server calls this after the route handler has returned, so the total is captured
            // by value, and the lambdas below copy the provider itself.
            auto provider = [this, total](size_t offset, httplib::DataSink& sink) {
                if (offset >= total) return true;
                WaitGate();
                // The last piece may be shorter: 3000 bytes go out as 1024, 1024 and 952, which
                // takes three releases of the gate.
                const std::string piece(std::min<size_t>(1024, total - offset), 'p');
                return sink.write(piece.data(), piece.size());
            };
            // Only the parameter's presence counts, not its value. A chunked body has to be ended
            // with done(); with a known length the server stops at the total by itself.
            if (req.has_param("chunked"))
                res.set_chunked_content_provider("application/octet-stream",
                                                 [=](size_t offset, httplib::DataSink& sink) {
                                                     if (offset >= total) {
                                                         sink.done();
                                                         return true;
                                                     }
                                                     return provider(offset, sink);
                                                 });
            else
                res.set_content_provider(
                    total, "application/octet-stream",
                    [=](size_t offset, size_t, httplib::DataSink& sink) { return provider(offset, sink); });
        });
        // The response is sent only when the handler returns, so during the hold the client gets
        // no headers either.
        server.server.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            server.Hold();
            res.set_content("late", "text/plain");
        });
        server.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server.server.Get(
            "/to-ftp", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        // Stop releases Hold but knows nothing of this gate. Without opening it wide, a download
        // left unfinished by a failed test could delay the join by up to 10 s a piece.
        OpenGate(1 << 20);
        server.Stop();
        EngineFixture::TearDown();
    }

    // Releases are counted, so a piece allowed before the server reaches the gate isn't lost.
    void OpenGate(int pieces) {
        std::lock_guard lock(gateMutex_);
        gate_ += pieces;
        gateCv_.notify_all();
    }
    void WaitGate() {
        std::unique_lock lock(gateMutex_);
        // Bounded like Hold: after 10 s the piece goes out without a release, so a broken test
        // ends instead of hanging.
        gateCv_.wait_for(lock, std::chrono::seconds(10), [this] { return gate_ > 0; });
        // The wait may have ended by time-out with the count at zero; the check keeps it from
        // going negative.
        if (gate_ > 0) --gate_;
    }

    // Takes its own copy, so the caller's request stays usable. The result is empty when the frame
    // bounds run out first.
    std::optional<HttpResponse> SendNow(HttpRequest request) {
        std::optional<HttpResponse> got;
        Http::Send(std::move(request), [&](const HttpResponse& r) { got = r; });
        FramesUntil(runtime(), [&] { return got.has_value(); });
        return got;
    }

    NetTest::LoopbackServer server;
    // The gate is destroyed before the server, being declared after it. That works because
    // TearDown has already joined the handlers that use it.
    std::mutex gateMutex_;
    std::condition_variable gateCv_;
    int gate_ = 0;
};

TEST_F(HttpDownloadTest, HeadersAreSentAsGiven) {
    HttpRequest request;
    request.url = server.Url("/headers");
    request.headers = {{"Authorization", "tok123"}, {"X-Game", "dino 1.0"}};
    auto r = SendNow(request);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "tok123|dino 1.0");
}

TEST_F(HttpDownloadTest, HeadersThatCouldSmuggleLinesAreRefused) {
    // In order: a line break that would start another header, a zero byte inside a value, a space
    // in a name, an empty name and a colon in a name. The zero byte needs the explicit length, as
    // the literal alone would end there.
    const HttpHeaders bad[] = {
        {{"Authorization", "a\r\nX-Evil: 1"}},
        {{"X-A", std::string("a\0b", 3)}},
        {{"Bad Name", "v"}},
        {{"", "v"}},
        {{"X:Y", "v"}},
    };
    for (const auto& headers : bad) {
        HttpRequest request;
        request.url = server.Url("/headers");
        request.headers = headers;
        auto r = SendNow(request);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->outcome, HttpOutcome::Refused) << headers[0].first;
    }
    EXPECT_TRUE(server.Hits().empty());
}

TEST_F(HttpDownloadTest, PostsNeverAskForContinueEvenWhenLarge) {
    // An Expect header makes a client wait for the server's go-ahead before sending the body. Some
    // HTTP clients add it only for large bodies, hence a tiny size and a 2 MiB one.
    for (size_t size : {size_t{10}, size_t{2} << 20}) {
        HttpRequest request;
        request.method = HttpMethod::PostJson;
        request.url = server.Url("/post");
        request.body = std::string(size, 'j');
        request.timeoutSeconds = 5;
        auto r = SendNow(request);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->body, "no expect|application/json|" + std::to_string(size));
    }
    HttpRequest typed;
    typed.method = HttpMethod::PostForm;
    typed.url = server.Url("/post");
    typed.body = "a=1";
    // A Content-Type given by the caller replaces the one the method implies; the 3 in the
    // expected answer is the length of "a=1".
    typed.headers = {{"Content-Type", "text/plain"}};
    auto r = SendNow(typed);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "no expect|text/plain|3");
}

TEST_F(HttpDownloadTest, ProgressRisesToTheWholeWithAKnownLength) {
    HttpRequest request;
    request.url = server.Url("/paced?bytes=4096");
    std::optional<HttpResponse> got;
    const HttpHandle h = Http::Send(request, [&](const HttpResponse& r) { got = r; });
    // The gate is still closed, so no body byte can have arrived.
    EXPECT_EQ(Http::Progress(h).Fraction(), 0.0f);
    std::vector<float> seen;
    for (int piece = 1; piece <= 4 && !got; ++piece) {
        OpenGate(1);
        // The bytes due after this release: 1024 for the first piece, 4096 for the fourth.
        const size_t want = piece * size_t{1024};
        FramesUntil(runtime(), [&] { return got || Http::Progress(h).received >= want; });
        // The last piece may arrive and complete the request within the same wait. The handle is
        // then unknown and its progress reads zero, so nothing is recorded; this is why only three
        // fractions are required below.
        if (got) break;
        EXPECT_EQ(Http::Progress(h).total, 4096u);
        seen.push_back(Http::Progress(h).Fraction());
    }
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->body.size(), 4096u);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], 0.25f);
    EXPECT_FLOAT_EQ(seen[1], 0.5f);
    EXPECT_FLOAT_EQ(seen[2], 0.75f);
    EXPECT_EQ(Http::Progress(h).received, 0u) << "a delivered handle is unknown";
}

TEST_F(HttpDownloadTest, UnknownLengthShowsNoFractionYet) {
    HttpRequest request;
    request.url = server.Url("/paced?bytes=3000&chunked=1");
    std::optional<HttpResponse> got;
    const HttpHandle h = Http::Send(request, [&](const HttpResponse& r) { got = r; });
    OpenGate(1);
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return Http::Progress(h).received >= 1024; }));
    // A total of zero stands for an unknown length, and the fraction stays at zero instead of
    // dividing by it.
    EXPECT_EQ(Http::Progress(h).total, 0u);
    EXPECT_EQ(Http::Progress(h).Fraction(), 0.0f);
    // Two more releases cover the remaining 1976 bytes, as 1024 and 952.
    OpenGate(2);
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return got.has_value(); }));
    EXPECT_EQ(got->body.size(), 3000u);
}

TEST(HttpProgressTest, FractionIsBoundedAndNeverNaN) {
    // Zero over zero would be NaN, and 500 over zero would be infinite; both must read as 0.
    EXPECT_EQ((HttpProgress{0, 0}).Fraction(), 0.0f);
    EXPECT_EQ((HttpProgress{500, 0}).Fraction(), 0.0f);
    EXPECT_EQ((HttpProgress{50, 200}).Fraction(), 0.25f);
    // More received than announced would give 1.5, which is clamped to 1.
    EXPECT_EQ((HttpProgress{300, 200}).Fraction(), 1.0f);
}

// The no-data limit counts the engine's real-time clock: whole frames of kDt here.
TEST_F(HttpDownloadTest, ASilentServerFailsAfterTheStallTimeWithoutTransferLimit) {
    HttpRequest request;
    request.url = server.Url("/silent");
    // With the transfer limit off, only the no-data limit can end this request.
    request.timeoutSeconds = kNoTransferLimit;
    request.stallSeconds = 2;
    std::optional<HttpResponse> got;
    Http::Send(request, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return server.HeldCount() == 1; }));
    // Taken once the handler holds the request, so the time until the callback is at most the 2 s
    // limit plus the two frames allowed below.
    const double start = Time::realtimeSinceStartup();
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return got.has_value(); }));
    EXPECT_EQ(got->outcome, HttpOutcome::Timeout);
    // The outcome is Timeout for either limit; the text shows which one fired.
    EXPECT_NE(got->error.find("no data for 2 seconds"), std::string::npos) << got->error;
    EXPECT_LE(Time::realtimeSinceStartup() - start, 2.0 + 2 * kDt);
}

TEST_F(HttpDownloadTest, SteadyDataKeepsAStalledLookingDownloadAlive) {
    HttpRequest request;
    request.url = server.Url("/paced?bytes=5120");
    request.timeoutSeconds = kNoTransferLimit;
    request.stallSeconds = 1;
    std::optional<HttpResponse> got;
    const HttpHandle h = Http::Send(request, [&](const HttpResponse& r) { got = r; });
    // Short frames, so that waiting for a piece costs little frame time; 0.5 s of frames after
    // each piece, twice the limit in all.
    auto shortFrames = [&](const std::function<bool()>& done, int n) {
        // Each step advances engine time by 0.01 s but sleeps only 1 ms, and the loop ends early
        // once the condition holds.
        for (int i = 0; i < n && !done(); ++i) {
            runtime().Frame(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    for (int piece = 1; piece <= 4; ++piece) {
        OpenGate(1);
        // Also ends when an answer arrives, so that a premature failure is reported below with its
        // error instead of using up all 5000 frames.
        ASSERT_TRUE(shortFrames([&] { return got || Http::Progress(h).received >= piece * 1024u; }, 5000));
        // Fifty frames of 0.01 s make 0.5 s without data, half the limit. Over four pieces that is
        // 2 s, so the download survives only if each arrival restarts the count. The result is
        // ignored because the next line checks it.
        shortFrames([&] { return got.has_value(); }, 50);
        ASSERT_FALSE(got) << got->error;
    }
    // The fifth piece completes the 5120 bytes.
    OpenGate(1);
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(got->body.size(), 5120u);
}

TEST_F(HttpDownloadTest, RedirectsToOtherSchemesFail) {
    for (const char* path : {"/to-file", "/to-ftp"}) {
        HttpRequest request;
        request.url = server.Url(path);
        // Following is switched on, so the failure comes from the target's scheme and not from
        // redirects being left alone.
        request.followRedirects = true;
        auto r = SendNow(request);
        ASSERT_TRUE(r) << path;
        EXPECT_FALSE(r->ok()) << path;
        // The first address was valid and was requested, so this counts as a network error;
        // Refused is for requests turned down before anything is sent.
        EXPECT_EQ(r->outcome, HttpOutcome::NetworkError) << path;
    }
}
