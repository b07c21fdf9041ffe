/*
 * Tests the web service controller and the connectivity checks, partly by handing replies straight
 * to the controller and partly over a loopback server. Outcomes reach the registered listener as
 * code, status, data and raw reply, and the fixture gathers them in `answers`. The tests tell
 * outcomes apart by status: 1 is success, 2 a standard body with an error or one that cannot be
 * read, 100 an authorization failure, 101 a server error page and 102 a failed transfer. Network
 * requests are asynchronous, so those tests pump frames until a condition holds or real time runs
 * out.
 */
#include "tests/framework/app/ConfigFixture.h"
#include "tests/platform/net/LoopbackServer.h"

#include "framework/app/ZuNetworkManager.h"
#include "framework/app/ZuWebServiceController.h"
#include "framework/ui/LPopup.h"
#include "platform/engine/WallClock.h"
#include "platform/net/HttpClient.h"
#include "platform/services/NetworkReachability.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace ZuSdk::AppTest {
namespace {

using WebService::ZuWebServiceController;
using WebService::ZuWebServiceStatus;

// One call of the listener. `data` is the payload taken out of a standard body, or the raw reply
// where none was taken out; `baseData` is the raw reply in either case.
struct Answer {
    std::string code;
    int status = 0;
    std::string data;
    std::string baseData;
};

class WebServiceTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        auto* go = Engine::GameObject::Create("ZuWebServiceController");
        web = go->AddComponent<ZuWebServiceController>();
        // The strings arrive by reference, so they are copied into `answers` to outlast the call.
        web->AddListener([this](const std::string& code, int status, const std::string& data, const std::string& raw) {
            answers.push_back({code, status, data, raw});
        });
    }
    void TearDown() override {
        server.Stop();
        ConfigFixture::TearDown();
    }

    // Frames until `done` or `seconds` of real time (the request is on the network).
    void RunUntil(const std::function<bool()>& done, double seconds = 8) {
        // Returns as soon as the condition holds, without extra frames, so a test that must rule
        // out a later event runs more frames itself.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // A popup that still exists but is inactive is reported as null, so a closed one is not taken
    // for a visible one.
    LPopup* Popup() const {
        LPopup* p = controller->GetLayer<LPopup>();
        return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
    }
    // Makes sure that the next step starts without a popup, since a leftover would pass for a new
    // one. The assertion returns from this helper only; the test that called it goes on.
    void ClosePopup() {
        if (LPopup* p = Popup()) p->Close();
        Frames(20);
        ASSERT_EQ(Popup(), nullptr);
    }

    ZuWebServiceController* web = nullptr;
    std::vector<Answer> answers;
    NetTest::LoopbackServer server;
};

// CheckError is static and works on the text alone, so this test needs neither the fixture nor a
// runtime.
TEST(WebServiceClassification, FirstMatchWins) {
    // A reply without a known marker counts as OK even if it is not JSON, as "plain text" shows.
    // The empty reply is different and counts as a server error.
    const struct {
        const char* reply;
        ZuWebServiceStatus status;
    } cases[] = {
        {"", ZuWebServiceStatus::SERVER_EXCEPTION},
        {"<!DOCTYPE html><html>…</html>", ZuWebServiceStatus::SERVER_EXCEPTION},
        {"<?xml version=\"1.0\"?><x/>", ZuWebServiceStatus::SERVER_EXCEPTION},
        {"<Error><Code>NoSuchKey</Code></Error>", ZuWebServiceStatus::SERVER_EXCEPTION},
        {"{\"Message\":\"Authorization has been denied for this request.\"}",
         ZuWebServiceStatus::AUTHORIZATION_EXCEPTION},
        // The success marker wins over the general server message it also contains.
        {"{\"Message\":\"Success\",\"data\":1}", ZuWebServiceStatus::OK},
        {"{\"Message\":\"An error has occurred.\"}", ZuWebServiceStatus::SERVER_EXCEPTION},
        // An error page wins over the success marker.
        {"{\"Message\":\"Success\"}<div>proxy</div>", ZuWebServiceStatus::SERVER_EXCEPTION},
        {"{\"error\":0,\"data\":\"x\"}", ZuWebServiceStatus::OK},
        {"plain text", ZuWebServiceStatus::OK},
    };
    for (const auto& c : cases) EXPECT_EQ(ZuWebServiceController::CheckError(c.reply), c.status) << c.reply;
}

TEST_F(WebServiceTest, DataRepliesAreStandardBodies) {
    // Error 0 gives status 1, while another error number or an unreadable body gives 2. The popup
    // needs both a readable message and a code that is not ignored. With isData false the same
    // error reply passes through untouched with status 1.
    const struct {
        const char* reply;
        bool isData;
        bool ignored;
        int status;
        std::string data;  // "" = the raw reply
        const char* popup; // text of the "ERROR" popup, or nullptr
    } cases[] = {
        {R"({"error":0,"msg":"","data":"payload"})", true, false, 1, "payload", nullptr},
        {R"({"error":3,"msg":"X"})", true, false, 2, "", "X"},
        {R"({"error":3,"msg":"X"})", true, true, 2, "", nullptr},
        {"not json at all", true, false, 2, "", nullptr},
        {"null", true, false, 2, "", nullptr},
        {R"({"error":"three"})", true, false, 2, "", nullptr},
        {R"({"error":3,"msg":"X"})", false, false, 1, "", nullptr},
    };
    for (const auto& c : cases) {
        answers.clear();
        web->AddIgnoreCodes(c.ignored ? std::vector<std::string>{"op"} : std::vector<std::string>{});
        // Hands the reply in directly, without a request, and the listener is called before
        // HandleReply returns, so no frame is needed before the answer is read.
        web->HandleReply("op", c.reply, c.isData);
        ASSERT_EQ(answers.size(), 1u) << c.reply;
        EXPECT_EQ(answers[0].status, c.status) << c.reply;
        EXPECT_EQ(answers[0].data, c.data.empty() ? std::string(c.reply) : c.data) << c.reply;
        EXPECT_EQ(answers[0].baseData, c.reply);
        Frames(1);
        if (c.popup) {
            ASSERT_NE(Popup(), nullptr) << c.reply;
            EXPECT_EQ(Popup()->txtTitle->text, "ERROR");
            EXPECT_EQ(Popup()->txtInfo->text, c.popup);
            ClosePopup();
        } else {
            EXPECT_EQ(Popup(), nullptr) << c.reply;
        }
    }
}

TEST_F(WebServiceTest, AnAuthorizationFailureLogsOut) {
    int logouts = 0;
    web->onLogout = [&] { ++logouts; };
    // The text is not JSON and would give status 2 if it were read as a standard body. Status 100
    // shows that the reply is classified before its body is parsed.
    web->HandleReply("op", "Authorization has been denied for this request.", true);
    EXPECT_EQ(logouts, 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, 100);
}

TEST_F(WebServiceTest, TheErrorClockTurnsPopupsIntoOneLostInternetCall) {
    int lost = 0;
    web->onLostInternetSoFar = [&] { ++lost; };
    web->HandleNetworkError("op"); // starts the clock
    Frames(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->txtTitle->text, "NOTIFICATION");
    ClosePopup();

    Engine::WallClock::Advance(10);
    web->HandleNetworkError("op");
    Frames(1);
    EXPECT_NE(Popup(), nullptr) << "10 s later the popup still shows";
    ClosePopup();

    // The clock counts from the first error and not from the second: 10 + 291 = 301.
    Engine::WallClock::Advance(291); // 301 s after the clock started
    web->HandleNetworkError("op");
    Frames(1);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(Popup(), nullptr) << "the lost-internet call replaces the popup";
    ASSERT_EQ(answers.size(), 3u);
    // The listener gets 102 each time, whether the user sees a popup or the lost-internet call is
    // made.
    for (const Answer& a : answers) EXPECT_EQ(a.status, 102);

    // Only 10 s have passed since the restart, so the call is not repeated; counted from the first
    // error it would be 311 s, and it would fire again.
    Engine::WallClock::Advance(10); // the clock restarted when it fired
    web->HandleNetworkError("op");
    EXPECT_EQ(lost, 1);
}

TEST_F(WebServiceTest, RequestsOverLoopback) {
    // The handlers run on server threads while the test reads `seen`, so both sides take this
    // mutex.
    std::mutex m;
    std::vector<std::pair<std::string, httplib::Headers>> seen;
    auto record = [&](const httplib::Request& req) {
        std::lock_guard lock(m);
        seen.emplace_back(req.target, req.headers);
    };
    server.server.Get("/api/profile", [&](const httplib::Request& req, httplib::Response& res) {
        record(req);
        res.set_content(R"({"error":0,"msg":"","data":"me"})", "application/json");
    });
    server.server.Post("/api/save", [&](const httplib::Request& req, httplib::Response& res) {
        record(req);
        // The server itself measures the decoded field, so "saved" can only come back if all 4000
        // bytes arrived.
        res.set_content(req.get_param_value("blob").size() == 4000 ? "saved" : "short", "text/plain");
    });
    server.server.Get("/broken", [&](const httplib::Request& req, httplib::Response& res) {
        record(req);
        // The body carries the success marker on purpose: the HTTP status has to decide before the
        // text is looked at, or the answer would be 1 and not 102.
        res.status = 500;
        res.set_content("{\"Message\":\"Success\"}", "application/json");
    });
    server.server.Get("/page", [&](const httplib::Request& req, httplib::Response& res) {
        record(req);
        res.set_content("<!DOCTYPE html><html><head></head></html>", "text/html");
    });
    server.server.Get("/", [&](const httplib::Request& req, httplib::Response& res) {
        record(req);
        res.set_content("root", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    // The domain ends in a slash and relative values are appended to it, so "api/profile" becomes
    // /api/profile. The "broken" entry holds a full address, which is used as it stands.
    const std::string list = R"({"domain":")" + server.Url("/") + R"(","apis":[
        {"key":"profile","value":"api/profile"},{"key":"save","value":"api/save"},
        {"key":"broken","value":")" +
                             server.Url("/broken") + R"("},{"key":"page","value":"page"}]})";
    ASSERT_TRUE(web->LoadApiList(list));
    web->SetToken("tok-123");

    // Only this request asks for its reply to be read as a standard body, so its data is the inner
    // "me", while the others get the raw text.
    web->SendGetRequest("profile", "?id=7", true);
    web->SendPostRequest("save", {{"blob", std::string(4000, 'x')}}, false);
    web->SendGetRequest("broken", "", false);
    web->SendGetRequest("page", "", false);
    web->SendGetRequest("unlisted", "?ignored", false);
    RunUntil([&] { return answers.size() == 5; });
    ASSERT_EQ(answers.size(), 5u);

    std::map<std::string, Answer> by;
    // The five requests overlap and may finish in any order, so they are looked up by code. A code
    // without an answer yields an empty Answer with status 0, which fails the checks below.
    for (const Answer& a : answers) by[a.code] = a;
    EXPECT_EQ(by["profile"].status, 1);
    EXPECT_EQ(by["profile"].data, "me");
    EXPECT_EQ(by["save"].data, "saved") << "the whole form arrived";
    EXPECT_EQ(by["broken"].status, 102) << "an HTTP error status is a failed transfer";
    // The transfer itself succeeded with status 200; it is the HTML in the body that turns it into
    // a server error.
    EXPECT_EQ(by["page"].status, 101);
    EXPECT_EQ(by["unlisted"].data, "root") << "an unlisted code goes to the domain alone";

    std::lock_guard lock(m);
    ASSERT_EQ(seen.size(), 5u);
    for (const auto& [target, headers] : seen) {
        const auto auth = headers.find("Authorization");
        ASSERT_NE(auth, headers.end()) << target;
        EXPECT_EQ(auth->second, "tok-123") << "the bare token";
        // No request may ask the server for leave before it sends its body, not even the 4000-byte
        // post.
        EXPECT_EQ(headers.count("Expect"), 0u) << target;
    }
    std::vector<std::string> targets;
    for (const auto& s : seen) targets.push_back(s.first);
    EXPECT_NE(std::find(targets.begin(), targets.end(), "/api/profile?id=7"), targets.end());
    // The bare "/" also shows that the query "?ignored" was dropped along with the unlisted code.
    EXPECT_NE(std::find(targets.begin(), targets.end(), "/"), targets.end());
}

TEST_F(WebServiceTest, ARequestTimesOutAsAnInternetError) {
    server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.Hold();
        res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    // One second is well under the 6 seconds that RunUntil allows, so the answer comes from the
    // request's own timeout and not from the loop giving up. It is set before the request is sent.
    ZuWebServiceController::TIME_OUT = 1;
    web->SetToken("");
    ASSERT_TRUE(web->LoadApiList(R"({"domain":")" + server.Url("/") + R"(","apis":[{"key":"slow","value":"slow"}]})"));
    web->SendGetRequest("slow", "", false);
    RunUntil([&] { return !answers.empty(); }, 6);
    // Released before the assertions, since a failing ASSERT would leave the test with the handler
    // still held.
    server.ReleaseHeld();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, 102);
    EXPECT_EQ(web->Pending(), 0u);
}

TEST_F(WebServiceTest, AListNamingACodeTwiceIsRefused) {
    ASSERT_TRUE(web->LoadApiList(R"({"domain":"http://a/","apis":[{"key":"x","value":"one"}]})"));
    EXPECT_FALSE(
        web->LoadApiList(R"({"domain":"http://b/","apis":[{"key":"y","value":"1"},{"key":"y","value":"2"}]})"));
    EXPECT_FALSE(web->LoadApiList("{broken"));
    // After two refused lists both the domain and the entry "x" are still those of the first, so a
    // list is taken over whole or not at all.
    EXPECT_EQ(ZuWebServiceController::domain, "http://a/");
    EXPECT_EQ(web->GetUrl("x", "?q"), "http://a/one?q");
    EXPECT_EQ(web->PostUrl("nope"), "http://a/");
}

// --- connectivity ---

class ProbeTest : public WebServiceTest {
protected:
    void SetUp() override {
        WebServiceTest::SetUp();
        server.server.Get("/up",
                          [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        server.server.Get("/down", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        // Answers only after ReleaseHeld(), so a test that uses this path has to call it once the
        // hanging probe has served its purpose.
        server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.Hold();
            res.set_content("late", "text/plain");
        });
        ASSERT_TRUE(server.Start());
        net = Engine::GameObject::Create("ZuNetworkManager")->AddComponent<ZuNetworkManager>();
    }
    std::function<void(ConnectionResult)> Record() {
        return [this](ConnectionResult r) { results.push_back(r); };
    }
    ZuNetworkManager* net = nullptr;
    std::vector<ConnectionResult> results;
};

TEST_F(ProbeTest, EachCheckAnswersOnce) {
    // One site that answers is enough, whatever its place in the list. Two successes must still
    // give a single callback, and an empty list gets an answer too instead of leaving the caller
    // waiting.
    const struct {
        std::vector<std::string> paths;
        ConnectionResult result;
    } cases[] = {
        {{"/down", "/up"}, ConnectionResult::Working},
        {{"/up", "/up"}, ConnectionResult::Working},
        {{"/down", "/down"}, ConnectionResult::CannotReachWebsite},
        {{}, ConnectionResult::CannotReachWebsite},
    };
    for (const auto& c : cases) {
        results.clear();
        net->websitesToPing.clear();
        for (const auto& p : c.paths) net->websitesToPing.push_back(server.Url(p));
        net->CheckConnection(Record());
        // A result alone does not end the wait, because other probes may still be running. The
        // extra frames below give a second callback the chance to show up and fail the size check.
        RunUntil([&] { return !results.empty() && net->ChecksInFlight() == 0; });
        Frames(3);
        ASSERT_EQ(results.size(), 1u) << c.paths.size();
        EXPECT_EQ(results[0], c.result);
    }
}

TEST_F(ProbeTest, ASuccessAnswersEveryCheckInFlight) {
    net->websitesToPing = {server.Url("/slow"), server.Url("/down")};
    net->CheckConnection(Record()); // one probe fails, the other hangs
    // The count falls to 1 once /down has failed, which proves that the first check is still open
    // with only the /slow probe left.
    RunUntil([&] { return net->availableServers == 1; });
    // The list is replaced while the first check still hangs. The one success from /up then
    // answers both checks, which gives two results for three probes.
    net->websitesToPing = {server.Url("/up")};
    net->CheckConnection(Record());
    RunUntil([&] { return results.size() >= 2; });
    server.ReleaseHeld();
    Frames(3);
    EXPECT_EQ(results, (std::vector<ConnectionResult>{ConnectionResult::Working, ConnectionResult::Working}));
    EXPECT_EQ(net->ChecksInFlight(), 0u);
    // The late reply from /slow must neither add a third result nor push this count below zero.
    EXPECT_EQ(net->availableServers, 0);
}

TEST_F(ProbeTest, ProbesTimeOutAndNoNetworkAnswersAtOnce) {
    net->probeTimeoutSeconds = 1;
    net->websitesToPing = {server.Url("/slow")};
    net->CheckConnection(Record());
    RunUntil([&] { return !results.empty(); }, 6);
    server.ReleaseHeld();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ConnectionResult::CannotReachWebsite);

    // Without a network the callback is made inside CheckConnection itself, so the result is read
    // on the next line with no frames in between.
    Engine::NetworkReachability::Set(false);
    net->CheckConnection(Record());
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], ConnectionResult::NetorkCardDisabled);
}

} // namespace
} // namespace ZuSdk::AppTest
