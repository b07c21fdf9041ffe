// Asynchronous HTTP against servers on the loopback address: results, failures as outcomes,
// and the frame never waiting on the network.

#include "platform/engine/Time.h"
#include "platform/net/Http.h"
#include "platform/net/LoopbackServer.h"
#include "platform/net/Url.h"
#include "platform/net/UrlEscape.h"
#include "support/EngineFixture.h"

#include <optional>

using namespace Engine;
using NetTest::FramesUntil;

// Drives the asynchronous HTTP client against a loopback server and checks what reaches the
// callbacks. SetUp registers the routes and then starts the server; a test sends a request whose
// callback fills a captured variable, and runs frames until it is set, because answers are
// delivered only while frames run. The /slow route parks its handler in Hold, which lets a test
// time out, cancel or destroy the runtime while a request is pending. TearDown stops the server
// before the runtime is torn down. The address parsing and escaping tests need neither.
class HttpTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Routes must be in place before Start: the server thread reads the handler table without
        // a lock.
        server.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi there", "text/plain");
        });
        server.server.Get("/boom", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        // Hold lasts until a release or 10 s, longer than either time limit used with this route
        // (0.3 s and 5 s). A release is permanent for this server, so later requests in the same
        // test would pass straight through.
        server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.Hold();
            res.set_content("late", "text/plain");
        });
        server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.server.Get("/image.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("\x89PNG\r\n\x1a\n", 8), "image/png");
        });
        server.server.Get("/moved.png",
                          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/image.png"); });
        // Chunked, so no Content-Length is sent: the client can't judge the size from the headers
        // and has to count bytes as they arrive.
        server.server.Get("/stream", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.get_param_value("bytes"));
            res.set_chunked_content_provider("text/plain", [total](size_t offset, httplib::DataSink& sink) {
                // The offset is the number of body bytes written so far. Without done() the
                // chunked body would have no end and the client would go on waiting.
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                // At most 16 KiB a piece: 300 KiB goes out as 18 full pieces and a last one of
                // 12288 bytes.
                const std::string piece(std::min<size_t>(16 << 10, total - offset), 'x');
                // The write fails once the client has closed the connection, and returning false
                // ends the body early. That is how a cut-off 64 MiB answer stops.
                return sink.write(piece.data(), piece.size());
            });
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        // Stop releases held handlers and joins the server thread, so no handler runs on into the
        // rest of the teardown.
        server.Stop();
        EngineFixture::TearDown();
    }

    // Empty when the bounds of FramesUntil run out before the callback, so callers assert on the
    // result before reading it.
    std::optional<HttpResponse> GetNow(const std::string& url, float timeout = 5) {
        std::optional<HttpResponse> got;
        Http::Get(url, timeout, [&](const HttpResponse& r) { got = r; });
        FramesUntil(runtime(), [&] { return got.has_value(); });
        return got;
    }

    // A new one for each test, since gtest builds the fixture anew. The released state of Hold and
    // the port therefore don't carry over.
    NetTest::LoopbackServer server;
};

TEST_F(HttpTest, GetDeliversBodyAndStatusOnALaterFrame) {
    std::optional<HttpResponse> got;
    Http::Get(server.Url("/hello"), 5, [&](const HttpResponse& r) { got = r; });
    // No frame has run since the call, so even a very fast answer must not have been delivered
    // yet.
    EXPECT_FALSE(got) << "never inside the call";
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hi there");
    EXPECT_EQ(got->contentType, "text/plain");
}

TEST_F(HttpTest, ErrorStatusIsAFailureThatKeepsStatusAndBody) {
    auto r = GetNow(server.Url("/boom"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, HttpOutcome::HttpError);
    EXPECT_EQ(r->status, 500);
    EXPECT_EQ(r->body, "oops");
    // No route matches this path, so the server library itself answers 404.
    auto missing = GetNow(server.Url("/nothing-here"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->outcome, HttpOutcome::HttpError);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(HttpTest, SlowServerTimesOutWhileFramesKeepRunning) {
    std::optional<HttpResponse> got;
    Http::Get(server.Url("/slow"), 0.3f, [&](const HttpResponse& r) { got = r; });
    // The server holds the answer; frames go on without waiting for it.
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return server.HeldCount() == 1; }));
    // The handler is known to be holding the request here, so the five frames run with a transfer
    // truly pending.
    const uint64_t before = Time::frameCount();
    Frames(5);
    EXPECT_EQ(Time::frameCount(), before + 5);
    EXPECT_FALSE(got);
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return got.has_value(); }));
    EXPECT_EQ(got->outcome, HttpOutcome::Timeout);
    // The handler is still in Hold, so not a byte of the body has been sent.
    EXPECT_TRUE(got->body.empty());
}

TEST_F(HttpTest, ResetAndRefusedConnectionsAreNetworkErrors) {
    NetTest::ResettingServer reset;
    ASSERT_TRUE(reset.Start());
    auto r = GetNow(reset.Url("/x"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, HttpOutcome::NetworkError);
    EXPECT_FALSE(r->error.empty());
    const std::string closedPort = reset.Url("/x");
    // Closes the listening socket after joining its thread. Nothing listens on that port any more,
    // so the next connection is refused, where the first was accepted and then reset.
    reset.Stop();
    auto refused = GetNow(closedPort);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->outcome, HttpOutcome::NetworkError);
}

TEST_F(HttpTest, BadAddressesAreRefusedThroughTheCallback) {
    // In order: empty, two schemes other than HTTP, no scheme at all, and a scheme without a host.
    for (const std::string url : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/x", "http://"}) {
        std::optional<HttpResponse> got;
        // Even a refused address yields a valid handle and reports through the callback, so
        // callers have one path for every failure.
        HttpHandle h = Http::Get(url, 1, [&](const HttpResponse& r) { got = r; });
        EXPECT_TRUE(h) << url;
        EXPECT_FALSE(got) << url;
        // One frame is enough because a refusal doesn't wait for the network.
        Frames(1);
        ASSERT_TRUE(got) << url;
        EXPECT_EQ(got->outcome, HttpOutcome::Refused) << url;
    }
}

TEST_F(HttpTest, PostsCarryTheirContentType) {
    std::optional<HttpResponse> form, json;
    Http::PostForm(server.Url("/echo"), {{"stars", "5"}, {"text", "a b&c"}}, 5,
                   [&](const HttpResponse& r) { form = r; });
    Http::PostJson(server.Url("/echo"), R"({"k":1})", 5, [&](const HttpResponse& r) { json = r; });
    // Both posts are pending together and may finish in either order.
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return form && json; }));
    // The space becomes %20 rather than a plus sign, and the ampersand becomes %26 so that it
    // can't split the value into a second field.
    EXPECT_EQ(form->body, "application/x-www-form-urlencoded|stars=5&text=a%20b%26c");
    EXPECT_EQ(json->body, R"(application/json|{"k":1})");
}

TEST_F(HttpTest, CancelledRequestNeverCallsBack) {
    bool called = false;
    HttpHandle h = Http::Get(server.Url("/slow"), 5, [&](const HttpResponse&) { called = true; });
    Frames(2);
    Http::Cancel(h);
    // Released only after the cancel, so that a handler already holding the request does answer;
    // the 20 frames then give that late answer time to show up.
    server.ReleaseHeld();
    Frames(20);
    EXPECT_FALSE(called);
    // Cancelling must also drop the client's own entry, not just silence the callback.
    EXPECT_EQ(HttpClient::ForCurrentRuntime()->InFlight(), 0u);
}

TEST_F(HttpTest, CallbackMaySendAnotherRequest) {
    std::optional<HttpResponse> second;
    // The second request is sent while the client is delivering the first, so delivery must
    // tolerate a new request being added from inside a callback.
    Http::Get(server.Url("/hello"), 5, [&](const HttpResponse&) {
        Http::Get(server.Url("/boom"), 5, [&](const HttpResponse& r) { second = r; });
    });
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return second.has_value(); }));
    EXPECT_EQ(second->status, 500);
}

TEST_F(HttpTest, TextureDownloadGivesRawBytesOrNothing) {
    std::shared_ptr<const EncodedImage> image, redirected, missing;
    // A null image means both "failed" and "not called yet"; the flag tells them apart.
    bool missingDone = false;
    Http::GetTexture(server.Url("/image.png"), 5, [&](auto img) { image = img; });
    Http::GetTexture(server.Url("/moved.png"), 5, [&](auto img) { redirected = img; });
    Http::GetTexture(server.Url("/none.png"), 5, [&](auto img) {
        missing = img;
        missingDone = true;
    });
    ASSERT_TRUE(FramesUntil(runtime(), [&] { return image && redirected && missingDone; }));
    // The bytes include a carriage return, a line feed and a control character, so equality shows
    // that no text conversion took place.
    EXPECT_EQ(image->bytes, std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(image->contentType, "image/png");
    EXPECT_EQ(redirected->bytes, image->bytes);
    EXPECT_EQ(missing, nullptr);
}

TEST_F(HttpTest, TransfersInFlightEndQuietlyWithTheirRuntime) {
    bool called = false;
    Http::Get(server.Url("/slow"), 5, [&](const HttpResponse&) { called = true; });
    Frames(2);
    // Destroys the runtime while its request is unanswered. The server is released only
    // afterwards, and a fresh runtime then runs frames, so a callback that outlived its runtime
    // would have a chance to fire.
    runtime_.reset();
    server.ReleaseHeld();
    StartRuntime();
    Frames(5);
    EXPECT_FALSE(called);
}

TEST(UrlTest, ParsesOnlyAbsoluteHttpAddresses) {
    struct Case {
        std::string text;
        // An empty scheme marks text that must fail to parse; both fields are either set or empty
        // together.
        std::optional<std::string> scheme, host;
    };
    const std::vector<Case> cases = {
        {"https://log.example.com/log/v1", "https", "log.example.com"},
        {"HTTP://127.0.0.1:8080/x?y=1", "http", "127.0.0.1"},
        {"https://user@host.example/", "https", "host.example"},
        {"http://[::1]:9/a", "http", "[::1]"},
        {"", std::nullopt, std::nullopt},
        {"/log/v1", std::nullopt, std::nullopt},
        {"ftp://host/x", std::nullopt, std::nullopt},
        {"https:///path", std::nullopt, std::nullopt},
        {"https://host with space/", std::nullopt, std::nullopt},
        {"javascript:alert(1)", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto p = ParseHttpUrl(c.text);
        ASSERT_EQ(p.has_value(), c.scheme.has_value()) << c.text;
        if (!p) continue;
        EXPECT_EQ(p->scheme, *c.scheme) << c.text;
        EXPECT_EQ(p->host, *c.host) << c.text;
    }
}

TEST(UrlEscapeTest, PercentEncodesEverythingButUnreserved) {
    EXPECT_EQ(EscapeQuery("a b&c=d"), "a%20b%26c%3Dd");
    EXPECT_EQ(EscapeQuery("Az09-_.~"), "Az09-_.~");
    // Escaping works byte by byte, so the two UTF-8 bytes of one letter become two escapes. Bytes
    // above 0x7F must be handled as unsigned to give two hex digits.
    EXPECT_EQ(EscapeQuery("\xC3\xA9/?;"), "%C3%A9%2F%3F%3B");
    EXPECT_EQ(EscapeQuery(""), "");
}

TEST_F(HttpTest, AnswersPastTheirCapAreCutOffWhileArriving) {
    struct Case {
        size_t bytes;
        size_t cap;
        HttpOutcome outcome;
    };
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and 1001 do not. The last case shows
    // that the default cap admits at least 307200 bytes.
    const Case cases[] = {
        {1000, 1000, HttpOutcome::Ok},
        {1001, 1000, HttpOutcome::TooLarge},
        {size_t{64} << 20, size_t{64} << 10, HttpOutcome::TooLarge},
        {size_t{300} << 10, kDefaultAnswerCap, HttpOutcome::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, cap " + std::to_string(c.cap));
        std::optional<HttpResponse> got;
        Http::Get(
            server.Url("/stream?bytes=" + std::to_string(c.bytes)), 5, [&](const HttpResponse& r) { got = r; }, c.cap);
        ASSERT_TRUE(FramesUntil(runtime(), [&] { return got.has_value(); }));
        EXPECT_EQ(got->outcome, c.outcome) << got->error;
        if (c.outcome == HttpOutcome::Ok) {
            EXPECT_EQ(got->body.size(), c.bytes);
        } else {
            // A cut-off answer hands over no partial body. For 64 MiB against a 64 KiB cap, the
            // bound below is 1114112 bytes received out of 67108864.
            EXPECT_TRUE(got->body.empty());
            // Stopped within one read of the cap, not after the whole answer.
            EXPECT_LE(got->bytesReceived, c.cap + (size_t{1} << 20));
            // The message must name the cap in plain digits, such as 65536 for 64 KiB.
            EXPECT_NE(got->error.find(std::to_string(c.cap)), std::string::npos) << got->error;
        }
    }
}
