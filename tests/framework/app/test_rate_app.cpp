/*
 * Runs the rating controller and its feedback form frame by frame, with a simulated review service
 * and a loopback HTTP server at the far ends. A rating test that needs a certain answer sets it
 * before it creates the controller, because the review is prepared during the first frames; it
 * then calls ShowRate and reads the outcome from opened links, logged events and the stored ignore
 * key. The feedback tests build on the same setup: the server's handler records what arrives under
 * a mutex, while the test pumps frames until the HTTP client has nothing in flight.
 */
#include "tests/framework/app/ConfigFixture.h"
#include "tests/platform/net/LoopbackServer.h"

#include "framework/app/ZuRateAppController.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedInAppReview.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace ZuSdk::AppTest {
namespace {

constexpr const char* kStore = "https://store.test/apps/details";

class RateAppTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        config = MakeConfig();
        Frames(1);
    }

    // No frame runs in here, so a caller can still change fields before the controller starts, as
    // NoStoreAddressOpensNothing does with storeUrl.
    ZuRateAppController* MakeRate() {
        auto* rate = Engine::GameObject::Create("ZuRateAppController")->AddComponent<ZuRateAppController>();
        rate->storeUrl = kStore;
        return rate;
    }
    static Engine::SimulatedInAppReview& Review() { return *Engine::Services::SimulatedReviewService(); }

    ZuGameConfig* config = nullptr;
};

// One row per answer of the simulated service. `ignored` stands for three effects that come
// together: the logged event, the stored key at 1 and allowShowRate turned off.
struct ReviewCase {
    const char* name;
    Engine::ReviewAnswer answer;
    bool prepared;
    int shown;
    bool storeOpened;
    bool ignored;
};

TEST_F(RateAppTest, FiveStarsFollowTheReviewServicesAnswers) {
    const ReviewCase cases[] = {
        {"ok", Engine::ReviewAnswer::Ok, true, 1, false, true},
        {"unprepared", Engine::ReviewAnswer::Unprepared, false, 0, true, false},
        {"launch error", Engine::ReviewAnswer::LaunchError, true, 0, true, false},
    };
    for (const ReviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The "ok" row leaves this key at 1, and a controller that starts with 1 prepares nothing,
        // so without the reset the later rows would not reach their own answers.
        Engine::Settings::SetInt(ZuRateAppController::kIgnoreKey, 0);
        links.clear();
        config->zuAnalystics->events.clear();
        Review().SetAnswer(c.answer);
        ZuRateAppController* rate = MakeRate();
        Frames(3); // Start prepares; the stand-in answers on the next frame
        EXPECT_EQ(rate->HasPreparedReview(), c.prepared);
        rate->ShowRate();
        Frames(3);
        // False in all three rows: a failed launch uses the prepared review up as well, and the
        // unprepared row had none to begin with.
        EXPECT_FALSE(rate->HasPreparedReview()) << "a prepared review is used once";
        // This is an absolute count, not a difference, which works because each row ends by
        // dropping the service together with its counters.
        EXPECT_EQ(Review().shown(), c.shown);
        EXPECT_EQ(links, c.storeOpened ? std::vector<std::string>{std::string(kStore) + "?id=com.kelvo.dinoarena"}
                                       : std::vector<std::string>{});
        EXPECT_EQ(Events(config), c.ignored ? std::vector<std::string>{"open_ratenative"} : std::vector<std::string>{});
        EXPECT_EQ(Engine::Settings::GetInt(ZuRateAppController::kIgnoreKey, 0), c.ignored ? 1 : 0);
        EXPECT_EQ(rate->allowShowRate, !c.ignored);
        // Only the first controller is allowed to live, so this one must be gone, with a frame to
        // carry out the destruction, before the next row makes its own.
        Engine::Destroy(rate->gameObject());
        Frames(1);
        Engine::Services::SetInAppReview(nullptr); // a fresh stand-in for the next case
    }
}

TEST_F(RateAppTest, AfterTheNativeReviewNothingIsPreparedAgain) {
    // Stored before the controller exists, because it is read as the controller starts. It holds
    // back the request to the service, not just the later display.
    Engine::Settings::SetInt(ZuRateAppController::kIgnoreKey, 1);
    ZuRateAppController* rate = MakeRate();
    Frames(3);
    EXPECT_FALSE(rate->allowShowRate);
    EXPECT_EQ(Review().requests(), 0);
    rate->StartWaitReviewInfo(); // the menu's call
    rate->ShowRate();
    Frames(3);
    EXPECT_EQ(Review().requests(), 0);
    EXPECT_EQ(Review().launches(), 0);
    EXPECT_TRUE(links.empty()) << "nothing happens, not even the store page";
}

TEST_F(RateAppTest, AResumeReadsThePermissionAgainAndKeepsThePreparedReview) {
    ZuRateAppController* rate = MakeRate();
    Frames(3);
    ASSERT_TRUE(rate->HasPreparedReview());
    rate->StartWaitReviewInfo();
    Frames(2);
    EXPECT_EQ(Review().requests(), 1) << "one prepared review is enough";
    rate->OnApplicationPause(true);
    // The key changes behind the controller's back during the pause, so allowShowRate can only
    // turn false if the resume reads it again.
    Engine::Settings::SetInt(ZuRateAppController::kIgnoreKey, 1);
    rate->OnApplicationPause(false);
    EXPECT_FALSE(rate->allowShowRate);
    EXPECT_TRUE(rate->HasPreparedReview());
}

TEST_F(RateAppTest, OnlyTheFirstComponentLivesAndInstanceFindsOneBeforeItWakes) {
    ZuRateAppController* first = MakeRate();
    EXPECT_EQ(ZuRateAppController::Instance(), first);
    // A Ref tests false once its object is destroyed, which the last check relies on; a raw
    // pointer would be left dangling.
    Engine::Ref<Engine::GameObject> second(Engine::GameObject::Create("Second"));
    second->AddComponent<ZuRateAppController>();
    Frames(2);
    EXPECT_EQ(ZuRateAppController::Instance(), first);
    EXPECT_FALSE(second) << "the second one destroyed its object";
}

TEST_F(RateAppTest, NoStoreAddressOpensNothing) {
    // A failed launch is what sends ShowRate to the store page, so this answer makes sure that the
    // empty address is really reached.
    Review().SetAnswer(Engine::ReviewAnswer::LaunchError);
    ZuRateAppController* rate = MakeRate();
    rate->storeUrl.clear();
    Frames(3);
    Engine::LogCapture log;
    rate->ShowRate();
    Frames(3);
    EXPECT_TRUE(links.empty());
    EXPECT_TRUE(log.Contains("no store address"));
}

// The feedback form against a loopback server.
class FeedbackTest : public RateAppTest {
protected:
    void SetUp() override {
        RateAppTest::SetUp();
        // Runs on a server thread, so bodies and params are touched under the mutex. The lock ends
        // before Hold(); otherwise Bodies() would block the test's frames for as long as the
        // request is held.
        server.server.Post("/form/formResponse", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex);
                bodies.push_back(req.body);
                // Keeps the latest request only, while bodies grows. httplib stores parameters
                // sorted by key, so their order here is not the order in the body.
                params.clear();
                for (const auto& [k, v] : req.params) params.push_back(k + "=" + v);
            }
            if (hold) server.Hold();
            res.status = status;
            res.set_content("<html>thanks</html>", "text/html");
        });
        ASSERT_TRUE(server.Start());
        rate = MakeRate();
        rate->urlBase = server.Url("/form/formResponse");
        Frames(2);
    }
    void TearDown() override {
        server.Stop();
        RateAppTest::TearDown();
    }
    // A missing client counts as not idle. Idle alone does not prove that a request was made, so
    // most waits also ask for a recorded body.
    bool Idle() {
        Engine::HttpClient* http = Engine::HttpClient::ForCurrentRuntime();
        return http && http->InFlight() == 0;
    }
    // Returns a copy made under the lock, so the caller can read it while the handler adds more.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex);
        return bodies;
    }

    NetTest::LoopbackServer server;
    ZuRateAppController* rate = nullptr;
    std::mutex mutex;
    std::vector<std::string> bodies;
    std::vector<std::string> params;
    int status = 200;
    bool hold = false;
};

TEST_F(FeedbackTest, TheFormCarriesVersionStarsAndTextInOrderWhateverTheText) {
    // The texts cover the edges of form encoding: an empty value, the reserved characters & = %
    // with a line break, and UTF-8 sequences of two and four bytes.
    const std::string texts[] = {"", "fun & games = 100% fun\r\nline two", "kh\xC3\xB4ng vui \xF0\x9F\xA6\x96"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        rate->SendFeedback("3", text);
        ASSERT_TRUE(NetTest::FramesUntil(runtime(), [this] { return !Bodies().empty() && Idle(); }));
        const std::string body = Bodies().back();
        // Field order can only be seen in the raw body, since params is sorted. The comparison
        // stops before the text because that part is encoded.
        EXPECT_EQ(body.rfind("entry.290406920=1.4&entry.109609139=3&entry.1614049939=", 0), 0u) << body;
        // Bodies() takes this same mutex, and a std::mutex must not be locked twice by one thread,
        // so it cannot be called from here to the end of the pass.
        std::lock_guard lock(mutex);
        std::vector<std::string> sorted = {"entry.109609139=3", "entry.1614049939=" + text, "entry.290406920=1.4"};
        EXPECT_EQ(params, sorted) << "three fields, the text unchanged and whole";
        bodies.clear();
    }
}

TEST_F(FeedbackTest, NothingIsSentWithoutAnAddressOrFieldNames) {
    rate->urlBase.clear();
    rate->SendFeedback("2", "x");
    // The address is put back before the field name is cleared, so each of the two calls lacks
    // exactly one thing.
    rate->urlBase = server.Url("/form/formResponse");
    rate->fieldStarId.clear();
    rate->SendFeedback("2", "x");
    Frames(5);
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(Bodies().empty());
}

TEST_F(FeedbackTest, FailuresAreLoggedAndNothingElseHappens) {
    Engine::LogCapture log;
    status = 500;
    rate->SendFeedback("1", "bad");
    ASSERT_TRUE(NetTest::FramesUntil(runtime(), [this] { return !Bodies().empty() && Idle(); }));
    EXPECT_TRUE(log.Contains("feedback was not delivered"));
    EXPECT_TRUE(links.empty());

    NetTest::ResettingServer resetting;
    ASSERT_TRUE(resetting.Start());
    rate->urlBase = resetting.Url("/formResponse");
    // The first failure logged the same words, so they must be cleared before the second one can
    // be seen.
    log.Clear();
    rate->SendFeedback("1", "reset");
    // Bodies still holds the post from the first half and says nothing about this one; the
    // accepted count below shows that the connection was made.
    ASSERT_TRUE(NetTest::FramesUntil(runtime(), [this] { return Idle(); }));
    EXPECT_TRUE(log.Contains("feedback was not delivered"));
    EXPECT_EQ(resetting.accepted.load(), 1) << "no retry";
}

TEST_F(FeedbackTest, AnUnansweredPostIsDroppedAtItsTimeOutWithoutHoldingFrames) {
    hold = true;
    rate->feedbackTimeoutSeconds = 0.5f;
    Engine::LogCapture log;
    rate->SendFeedback("4", "slow");
    int frames = 0;
    // The counter comes first and is true each time, so each evaluation is counted even while the
    // later terms are still false.
    ASSERT_TRUE(NetTest::FramesUntil(runtime(), [&] { return ++frames > 0 && !Bodies().empty() && Idle(); }));
    EXPECT_GT(frames, 20) << "frames ran while the server sat on the request";
    EXPECT_TRUE(log.Contains("feedback was not delivered: timed out")) << log.Text();
    server.ReleaseHeld();
}

} // namespace
} // namespace ZuSdk::AppTest
