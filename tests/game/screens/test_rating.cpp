// The rating popup with its real template: the stars and the form for each way through it,
// the review service's answers behind five stars, the feedback that reaches a loopback form,
// and the end of a game going on to the results whichever way the popup closes.

#include "RoundFixture.h"
#include "tests/platform/net/LoopbackServer.h"

#include "framework/app/ZuRateAppController.h"
#include "framework/services/ZuCommon.h"
#include "game/screens/LGoodJob.h"
#include "game/screens/LLuckySpin.h"
#include "game/screens/LPopupRate.h"
#include "platform/engine/Settings.h"
#include "platform/services/AppInfo.h"
#include "platform/services/SimulatedInAppReview.h"
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace DinoTest {
namespace {

using Dino::LPopupRate;
using ZuSdk::ZuRateAppController;

// MakeRate gives this to the component and StoreLink() adds the app id to it, so the link looked
// up in the Journal is built from the same base as the one opened.
constexpr const char* kStore = "https://store.test/apps/details";
// Neither value may fall in 1-5: the step loop takes every other number as a star and uses step -
// 1 as an index into btSelectStars.
constexpr int kSubmit = 0, kClose = -1; // steps besides the stars 1-5

// Gives each test a loopback server that stands in for the feedback form, a rating component
// pointed at it, and a count of how often the popup's continuation ran. The tests call MakeRate()
// before Open(), because the component must have prepared its review by the time a star is tapped.
class RatingTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        ZuSdk::ZuCommon::SetLinkOpener([](const std::string&) { return true; }); // counted, never opened
        // The route is registered before Start(), so no request can arrive without a handler. The
        // parameters come from a map ordered by key, which fixes the order of the fields in each
        // recorded Form.
        server.server.Post("/form/formResponse", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            Form form;
            for (const auto& [k, v] : req.params) form.push_back(k + "=" + v);
            forms.push_back(form);
            res.set_content("ok", "text/plain");
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        // Tests that loop over cases destroy their component themselves and clear rate, so the
        // check avoids a second Destroy. The component goes first, with a frame after it, while
        // the server it posts to is still up.
        if (rate) Engine::Destroy(rate->gameObject());
        Frames(1);
        server.Stop();
        Engine::Services::SetInAppReview(nullptr);
        ZuSdk::ZuCommon::SetLinkOpener({});
        RoundFixture::TearDown();
    }
    // A rating component as the start scene makes it; its first frame prepares the review.
    void MakeRate(Engine::ReviewAnswer answer) {
        // The answer has to be set before the component's first frame, since that frame already
        // asks the service to prepare.
        Engine::Services::SimulatedReviewService()->SetAnswer(answer);
        rate = Engine::GameObject::Create("ZuRateAppController")->AddComponent<ZuRateAppController>();
        rate->storeUrl = kStore;
        rate->urlBase = server.Url("/form/formResponse");
        Frames(3);
    }
    // Each call hands Init a continuation that adds to done, so a popup that finished twice would
    // show as 2. The result can be null, which is why the looping tests assert it before use.
    LPopupRate* Open() {
        LPopupRate* popup = Show<LPopupRate>("LPopupRate");
        if (popup) popup->Init([this] { ++done; });
        Frames(30);
        return popup;
    }
    // As the event system hands typed text to the selected field.
    static void Type(LPopupRate* popup, const std::string& text) {
        Engine::InputField* field = popup->inputFeedback.Get();
        // A failed ASSERT here returns from Type only; the calling test carries on and must fail
        // by its own later checks.
        ASSERT_NE(field, nullptr);
        field->OnSelect();
        field->InsertText(text);
        field->OnDeselect();
    }
    // Each active star object adds 1, so the result can be compared directly with the number of
    // the star tapped.
    static int Stars(const LPopupRate* popup) {
        int shown = 0;
        for (const auto& star : popup->goStars) shown += Active(star);
        return shown;
    }
    // True only when all parts of the form are active. An empty list counts as closed, so a
    // template that lost its form parts cannot pass as an open form.
    static bool FormOpen(const LPopupRate* popup) {
        for (const auto& go : popup->goFeedBacks)
            if (!Active(go)) return false;
        return !popup->goFeedBacks.empty();
    }
    using Form = std::vector<std::string>; // the posted fields, sorted by name
    // Returns a copy made under the lock, so callers can compare it at leisure while the server's
    // handler may still be adding forms.
    std::vector<Form> Forms() {
        std::lock_guard lock(mutex);
        return forms;
    }
    static std::string StoreLink() { return std::string(kStore) + "?id=" + Engine::AppInfo::Identifier(); }

    NetTest::LoopbackServer server;
    // Guards forms, which the request handler fills on a server thread while the test thread reads
    // and clears it.
    std::mutex mutex;
    std::vector<Form> forms;
    // Null whenever no component is alive; TearDown relies on this.
    ZuRateAppController* rate = nullptr;
    int done = 0;
};

// One way through the popup. steps, shown and form run in parallel and need equal lengths. The
// check follows each press at once, before the frames that let the popup close, so the closing
// step has an entry too: "three, close" still expects 3 stars and an open form after kClose.
struct StarsCase {
    const char* name;
    std::vector<int> steps;   // stars tapped, or kSubmit / kClose
    std::vector<int> shown;   // stars shown after each step (while open)
    std::vector<bool> form;   // the form open after each step (while open)
    const char* feedbackStar; // what the form posts, or nullptr for nothing
    int reviews;              // in-app review prompts shown
};

// In "two, four, submit" the first tap opens the form, the second raises the stars to 4, and
// submitting posts only that last choice. Five stars ask for a review instead and post nothing,
// even in "four, one, five", where the form was already open from the lower stars.
TEST_F(RatingTest, StarsFormAndEveryWayOutReachTheResults) {
    const StarsCase cases[] = {
        {"five", {5}, {5}, {false}, nullptr, 1},
        {"two, four, submit", {2, 4, kSubmit}, {2, 4, 4}, {true, true, true}, "4", 0},
        {"three, close", {3, kClose}, {3, 3}, {true, true}, nullptr, 0},
        {"four, one, five", {4, 1, 5}, {4, 1, 5}, {true, true, true}, nullptr, 1},
    };
    // The characters are chosen to break a body that is not percent-encoded: & would split the
    // field, = and % have their own meaning in form data, and the last bytes are not ASCII.
    const std::string text = "more dinos & less lag = 100% fun\xF0\x9F\xA6\x96";
    for (const StarsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Settings::SetInt(ZuRateAppController::kIgnoreKey, 0); // five stars before set it
        MakeRate(Engine::ReviewAnswer::Ok);
        done = 0;
        {
            // The lock ends with this block. Held any longer, it would stall the handler and
            // deadlock with Forms(), which takes the same non-recursive mutex.
            std::lock_guard lock(mutex);
            forms.clear();
        }
        LPopupRate* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Stars(popup), 0);
        EXPECT_FALSE(FormOpen(popup));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const int step = c.steps[i];
            if (step == kSubmit) {
                Type(popup, text);
                Press(popup->btSubmit->gameObject());
            } else if (step == kClose) {
                Press(popup->btClose->gameObject());
            } else {
                // Stars are numbered from 1 but stored from 0, so five stars is index 4.
                Press(popup->btSelectStars[size_t(step - 1)]->gameObject());
                EXPECT_EQ(popup->star, step);
            }
            EXPECT_EQ(Stars(popup), c.shown[i]);
            EXPECT_EQ(FormOpen(popup), c.form[i]);
        }
        Frames(30);
        EXPECT_FALSE(IsShown(popup));
        EXPECT_EQ(done, 1) << "the continuation runs once, however the popup closed";
        EXPECT_EQ(Engine::Services::SimulatedReviewService()->shown(), c.reviews);
        if (c.feedbackStar) {
            // The post reaches the handler on another thread, so the test keeps frames running
            // until a form arrives instead of counting on a fixed number.
            ASSERT_TRUE(NetTest::FramesUntil(runtime(), [this] { return !Forms().empty(); }));
            const Form expected = {std::string("entry.109609139=") + c.feedbackStar, "entry.1614049939=" + text,
                                   "entry.290406920=" + Engine::AppInfo::Version()};
            // Comparing the whole list also proves that there was one post, with these three
            // fields and no others.
            EXPECT_EQ(Forms(), std::vector<Form>{expected});
        } else {
            // There is no event to wait for here; the ten frames give a form sent by mistake time
            // to arrive.
            Frames(10);
            EXPECT_TRUE(Forms().empty());
        }
        Engine::Destroy(rate->gameObject());
        rate = nullptr;
        Frames(1);
        // The expected prompt counts are per case and not running totals, so the simulated service
        // is dropped before the next MakeRate.
        Engine::Services::SetInAppReview(nullptr);
    }
}

// Leaves two stars, an open form and typed text behind, then shows the popup again. All four
// traces must be gone, or the next player choice would start from the old one.
TEST_F(RatingTest, AShownAgainPopupStartsEmpty) {
    MakeRate(Engine::ReviewAnswer::Ok);
    LPopupRate* popup = Open();
    Press(popup->btSelectStars[1]->gameObject());
    Type(popup, "meh");
    Press(popup->btClose->gameObject());
    Frames(30);
    popup = Open();
    EXPECT_EQ(popup->star, 0);
    EXPECT_EQ(Stars(popup), 0);
    EXPECT_FALSE(FormOpen(popup));
    EXPECT_EQ(popup->inputFeedback->text, "");
}

struct ReviewCase {
    const char* name;
    Engine::ReviewAnswer answer;
    bool ignored; // the player reviewed in an earlier run
    int shown;
    int storeOpened;
};

// A prepared review shows the prompt and leaves the store closed. If preparing or launching fails,
// the store page opens in its place. After an earlier review neither happens, yet the popup still
// closes and its continuation still runs.
TEST_F(RatingTest, FiveStarsFollowTheReviewServiceAndNeverDoNothing) {
    const ReviewCase cases[] = {
        {"prepared", Engine::ReviewAnswer::Ok, false, 1, 0},
        {"unprepared", Engine::ReviewAnswer::Unprepared, false, 0, 1},
        {"failing", Engine::ReviewAnswer::LaunchError, false, 0, 1},
        {"after ZU_RATE_IGNORE", Engine::ReviewAnswer::Ok, true, 0, 0},
    };
    for (const ReviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Settings::SetInt(ZuRateAppController::kIgnoreKey, c.ignored ? 1 : 0);
        // The Journal counts add up by key. Without the reset, "failing" would see the store
        // opening of "unprepared" as well and read 2.
        Engine::Journal::Reset();
        done = 0;
        MakeRate(c.answer);
        LPopupRate* popup = Open();
        ASSERT_NE(popup, nullptr);
        Press(popup->btSelectStars[4]->gameObject());
        Frames(30);
        EXPECT_FALSE(IsShown(popup));
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Engine::Services::SimulatedReviewService()->shown(), c.shown);
        EXPECT_EQ(Engine::Journal::Get("link", StoreLink()), c.storeOpened);
        // This groups as (ignored or shown) ? 1 : 0. A shown prompt sets the flag, while falling
        // back to the store leaves it at 0, so the player can be asked again.
        EXPECT_EQ(Engine::Settings::GetInt(ZuRateAppController::kIgnoreKey, 0), c.ignored || c.shown ? 1 : 0);
        Engine::Destroy(rate->gameObject());
        rate = nullptr;
        Frames(1);
        Engine::Services::SetInAppReview(nullptr);
    }
}

TEST_F(RatingTest, FiveStarsAtTheEndOfAGameGoOnToTheResults) {
    MakeRate(Engine::ReviewAnswer::Ok);
    controller->PrepareGame(false);
    Frames(5);
    // PrepareGame opened the spin; it is closed by hand so that the game can start at a level the
    // test picks.
    Shown<Dino::LLuckySpin>()->Close();
    controller->StartGame(3);
    Frames(5);
    // Eleven kills are the fewest that bring up the rating popup; ten go straight to the results.
    controller->UpdateKill(3, 11);
    controller->EndGame();
    Frames(30);
    LPopupRate* popup = Shown<LPopupRate>();
    ASSERT_TRUE(IsShown(popup));
    Press(popup->btSelectStars[4]->gameObject());
    Frames(30);
    EXPECT_EQ(Engine::Services::SimulatedReviewService()->shown(), 1);
    EXPECT_TRUE(Dino::DatabaseController::_user->isShowRate);
    // This placement is recorded for five stars too, though nothing was submitted through the
    // form.
    EXPECT_EQ(Engine::Journal::Get("ad", "UI_LPopupRate_BtSend"), 1);
    EXPECT_TRUE(IsShown(Shown<Dino::LGoodJob>()));
}

} // namespace
} // namespace DinoTest
