/*
 * Serves update notices from a local HTTPS server and checks what the configuration component
 * stores, which popup appears and which link its buttons open. A test fills in the body, status
 * and delay of the answer before MakeConfig, because the request follows from there over real
 * sockets, and then pumps frames until the popup appears or the HTTP client is idle. The last two
 * tests need no server answer and call the version check and the choice of link directly.
 */
#include "tests/framework/app/ConfigFixture.h"
#include "tests/framework/app/HttpsServer.h"

#include "framework/ui/LPopup.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace ZuSdk::AppTest {
namespace {

class UpdateNoticeTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        std::string why;
        // GTEST_SKIP leaves SetUp at once, so nothing below runs and the test body is passed over.
        // TearDown still runs, so Stop() is also called on a server that did not start.
        if (!https.Start(dataDir() / "tls", why)) GTEST_SKIP() << why;
        // Without the test server's own certificate authority the client would reject the TLS
        // handshake and no notice would arrive.
        ASSERT_TRUE(Engine::TrustedCa::SetExtraCaFile(https.caFile()));
        https.server->Get("/notice", [this](const httplib::Request&, httplib::Response& res) {
            // Counted on arrival, before the delay, so a request that still waits for its answer
            // is already known. The counter is atomic because this runs on a server thread.
            ++requests;
            if (delaySeconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(int(delaySeconds * 1000)));
            res.status = status;
            res.set_content(body, "application/json");
        });
        AddTemplate("LBase");
    }
    void TearDown() override {
        https.Stop();
        ConfigFixture::TearDown();
    }

    // Runs frames until `done` or the check has had time to finish (the request is on the network).
    void RunUntil(const std::function<bool()>& done, double seconds = 8) {
        // The limit is real time, because the answer comes from another thread and not from the
        // frame clock. Running out of time is not reported here: the loop just ends, and the
        // caller's own checks have to notice.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Frames(2);
    }
    // Before the request leaves, nothing is in flight either, so the request count is needed to
    // tell "finished" from "not yet started".
    bool CheckOver() const {
        Engine::HttpClient* http = Engine::HttpClient::ForCurrentRuntime();
        return requests > 0 && http && http->InFlight() == 0;
    }
    LPopup* Popup() const { return controller->GetLayer<LPopup>(); }
    // A missing button counts as not shown, and so does one whose parent is inactive.
    static bool Shown(const Engine::Ref<Engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }

    HttpsServer https;
    std::atomic<int> requests{0};
    int status = 200;
    std::string body;
    double delaySeconds = 0;
};

TEST_F(UpdateNoticeTest, ANewerVersionIsStoredAndShownAboveTheFirstLayer) {
    // Title and message are left out, so the texts checked below are the defaults. link_android is
    // empty, which makes link_other the one that opens.
    body = R"({"version":"1.5","link_android":"","link_other":"https://example.org/dino"})";
    Show("LBase");
    MakeConfig(https.Url("/notice"));
    RunUntil([this] { return Popup() != nullptr; });
    LPopup* popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Engine::Settings::GetString(ZuGameConfig::kCheckDataKey), body);
    EXPECT_EQ(popup->txtTitle->text, "NOTICE");
    EXPECT_EQ(popup->txtInfo->text, "New version avaiable. Please update!");
    EXPECT_EQ(popup->txtBtOk->text, "UPDATE");
    EXPECT_EQ(popup->txtBtCancel->text, "LATE");
    EXPECT_TRUE(Shown(popup->btActionCancel));
    EXPECT_FALSE(Shown(popup->btCancel)) << "no close cross";
    EXPECT_EQ(Names(ZuLayer::Position::Bootom).front(), "LBase_1") << "the notice is above the first layer";
    Frames(6);
    popup->BtActionCancelClickListener();
    EXPECT_EQ(links, (std::vector<std::string>{"https://example.org/dino"})) << "LATE opens the link too";
}

TEST_F(UpdateNoticeTest, ALockedNoticeOffersOnlyUpdateAndStaysOpen) {
    body = R"({"title":"UPDATE NOW","message":"Please","version":"2.0","is_lock":true,"link_android":"https://s/a"})";
    Show("LBase");
    MakeConfig(https.Url("/notice"));
    RunUntil([this] { return Popup() != nullptr; });
    LPopup* popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->txtTitle->text, "UPDATE NOW");
    EXPECT_FALSE(Shown(popup->btActionCancel));
    Frames(6);
    popup->BtOkClickListener();
    Frames(6);
    // Comparing the pointer means that a popup closed and then shown anew would fail too.
    EXPECT_EQ(Popup(), popup) << "a forced update stays";
    EXPECT_EQ(links, (std::vector<std::string>{"https://s/a"}));
}

TEST_F(UpdateNoticeTest, ANoticeBeforeAnyLayerWaitsForTheFirstOne) {
    body = R"({"version":"1.5","link_android":"https://s/a"})";
    MakeConfig(https.Url("/notice"));
    // Waits for the check instead of the popup, since no popup may appear while there is no layer.
    RunUntil([this] { return CheckOver(); });
    EXPECT_EQ(Engine::Settings::GetString(ZuGameConfig::kCheckDataKey), body);
    EXPECT_EQ(Popup(), nullptr);
    Show("LBase");
    Frames(2);
    ASSERT_NE(Popup(), nullptr);
    Show("LBase");
    Frames(2);
    // A notice shown again along with the second layer would make this 4.
    EXPECT_EQ(Names(ZuLayer::Position::Bootom).size(), 3u) << "shown once: two base layers and one notice";
}

TEST_F(UpdateNoticeTest, ALinkThatIsNotAWebAddressIsNotOpened) {
    body = R"({"version":"1.5","link_android":"intent://settings#Intent;end"})";
    Show("LBase");
    MakeConfig(https.Url("/notice"));
    RunUntil([this] { return Popup() != nullptr; });
    ASSERT_TRUE(Popup());
    Frames(6);
    // The notice itself still appears for such a link; it is the press that must open nothing.
    Popup()->BtOkClickListener();
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(Engine::Journal::Get("link", "intent://settings#Intent;end"), 0);
}

TEST_F(UpdateNoticeTest, FailuresChangeNothing) {
    // Version 1.0 is older than the running 1.4 and gives no notice of its own, so a popup in this
    // test could only come from the failed answer, and an overwrite would show in the stored text.
    const std::string previous = R"({"version":"1.0"})";
    // Three rows carry a well-formed newer version, 9.9, so a status, address or delay that was
    // overlooked would end in a stored notice and a popup.
    struct Case {
        const char* name;
        int status;
        const char* body;
        double delay;
        bool plainHttp;
    } cases[] = {
        {"server error", 500, R"({"version":"9.9"})", 0, false},
        {"garbage", 200, "<html>oops</html>", 0, false},
        {"empty", 200, "", 0, false},
        {"plain http address", 200, R"({"version":"9.9"})", 0, true},
        {"over five seconds", 200, R"({"version":"9.9"})", 5.6, false},
    };
    Show("LBase");
    for (const Case& c : cases) {
        ResetFrameworkAppState();
        Engine::Settings::SetString(ZuGameConfig::kCheckDataKey, previous);
        status = c.status, body = c.body, delaySeconds = c.delay;
        // Zeroed before the new check; otherwise the previous row's request would satisfy
        // CheckOver at once.
        requests = 0;
        std::string url = https.Url("/notice");
        if (c.plainHttp) url = "http://127.0.0.1:" + std::to_string(https.port()) + "/notice";
        ZuGameConfig* config = MakeConfig(url);
        // No request is expected here, so CheckOver could not become true and would use up its
        // whole time; a few frames are run instead.
        if (c.plainHttp) {
            Frames(5);
            EXPECT_EQ(requests, 0) << c.name;
        } else {
            // The slowest row answers after 5600 ms, so the wait is longer than the usual 8
            // seconds to leave room for it.
            RunUntil([this] { return CheckOver(); }, 10);
        }
        EXPECT_EQ(Engine::Settings::GetString(ZuGameConfig::kCheckDataKey), previous) << c.name;
        EXPECT_EQ(Popup(), nullptr) << c.name;
        Engine::Destroy(config->gameObject());
        Frames(1);
    }
}

TEST_F(UpdateNoticeTest, ARefusedConnectionChangesNothing) {
    // Read before Stop() and then used again, so the address points to a port on which this server
    // no longer listens.
    const int port = https.port();
    https.Stop();
    Show("LBase");
    MakeConfig("https://127.0.0.1:" + std::to_string(port) + "/notice");
    // CheckOver needs a request counted by the server, and a stopped server counts none, so only
    // the client's side is asked.
    RunUntil([] {
        Engine::HttpClient* http = Engine::HttpClient::ForCurrentRuntime();
        return http && http->InFlight() == 0;
    });
    // The default "none" tells a key that was never written from one that holds an empty string.
    EXPECT_EQ(Engine::Settings::GetString(ZuGameConfig::kCheckDataKey, "none"), "none");
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(UpdateNoticeTest, CheckLockAnswersNoneForWhatDoesNotApply) {
    Show("LBase");
    ZuGameConfig* config = MakeConfig();
    Frames(1);
    // 1.4 is the running version and 0.9 an older one. A bare "2" gives no notice either, although
    // "2.0" does in the locked notice test, so a larger number alone is not enough.
    for (const char* data : {"", "garbage", R"({"version":"1.4"})", R"({"version":"0.9"})", R"({"version":"2"})"}) {
        config->checkData = data;
        EXPECT_EQ(config->CheckLock(), nullptr) << data;
    }
    config->checkData = R"({"version":"1.5"})";
    EXPECT_NE(config->CheckLock(), nullptr);
}

TEST_F(UpdateNoticeTest, WithoutLinksTheButtonSearchesForTheProduct) {
    // The fields are filled from the weakest to the strongest: the search is used while both links
    // are empty, link_other replaces it, and link_android wins over both.
    ZuCheckData data;
    EXPECT_EQ(ZuGameConfig::NoticeLink(data), "https://duckduckgo.com/?q=Dino%20Arena");
    data.link_other = "https://other";
    EXPECT_EQ(ZuGameConfig::NoticeLink(data), "https://other");
    data.link_android = "https://android";
    EXPECT_EQ(ZuGameConfig::NoticeLink(data), "https://android");
}

} // namespace
} // namespace ZuSdk::AppTest
