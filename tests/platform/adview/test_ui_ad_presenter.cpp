// The drawn test ad: what it shows for a view, which taps it reports, and that nothing below
// it can be pressed, alone and driven by the simulated mediation SDK.

#include "platform/ui/UiTestSupport.h"

#include "platform/adview/UiAdPresenter.h"
#include "platform/engine/InputBlock.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/ui/CanvasWalk.h"

#include <vector>

using namespace Engine;

namespace {

// Feeds the drawn ad with views and taps on real screen positions, then checks its texts and the
// action that Update returns. A tap is not reported when it happens: the presenter holds it until
// the next Update, which hands it over once. The usual order is therefore Open, a frame, a tap,
// then Update. The last test lets the simulated SDK own and drive the presenter instead.
class UiAdPresenterTest : public UiTest::UiFixture {
protected:
    // Closing is allowed exactly when no time is left, so View(0) stands for an ad that can be
    // closed and View(5) for one that has just started.
    static AdView View(float secondsLeft, AdFormat format = AdFormat::Interstitial) {
        return AdView{format, "unit", "LGameOver_BtRevive", secondsLeft, secondsLeft <= 0};
    }
    // Screen pixel at the centre of a widget of the open ad, by its path under the canvas.
    glm::vec2 CentreOf(const UiAdPresenter& ad, const char* path) {
        // The checks here are EXPECT with an early return, since ASSERT cannot be used in a
        // function that returns a value. A missing widget fails the test and yields an empty
        // point.
        GameObject* root = ad.canvas();
        EXPECT_NE(root, nullptr);
        if (!root) return {};
        const Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        if (!t) return {};
        // The cast is unchecked, so the path must name a widget laid out by a RectTransform.
        const auto* rt = static_cast<const RectTransform*>(t);
        return LocalToScreen(*root->GetComponent<Canvas>(), *rt).Map(rt->rect().center());
    }
};

} // namespace

TEST_F(UiAdPresenterTest, CountdownShowsTheWholeSecondsLeftRoundedUp) {
    struct Case {
        AdFormat format;
        float secondsLeft;
        const char* badge;
        const char* status;
    };
    const Case cases[] = {
        {AdFormat::Interstitial, 5.0f, "5", "You can close the ad in 5 s"},
        {AdFormat::Interstitial, 4.01f, "5", "You can close the ad in 5 s"},
        {AdFormat::Interstitial, 4.0f, "4", "You can close the ad in 4 s"},
        {AdFormat::Interstitial, 0.05f, "1", "You can close the ad in 1 s"},
        {AdFormat::Interstitial, 0.0f, "0", "You can close the ad now"},
        {AdFormat::Rewarded, 2.5f, "3", "Reward in 3 s"},
        {AdFormat::Rewarded, 0.0f, "0", "Reward earned! Close the ad to collect it"},
    };
    UiAdPresenter ad;
    // Opened once as an interstitial and then updated with rewarded views too, so the texts must
    // follow the view given to Update. Rounding up keeps the badge above 0 until closing is
    // allowed: 4.01 shows 5, 4.0 shows 4 and 0.05 still shows 1.
    ad.Open(View(5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(ad.Update(View(c.secondsLeft, c.format)), AdPresenterAction::None);
        EXPECT_EQ(ad.countdownText(), c.badge);
        EXPECT_EQ(ad.statusText(), c.status);
    }
}

TEST_F(UiAdPresenterTest, TheCloseButtonAppearsOnlyWhenClosingIsAllowedAndReportsOnce) {
    UiAdPresenter ad;
    ad.Open(View(5));
    Frames(1);
    EXPECT_FALSE(ad.closeShown());
    // Kept for the second tap, so that both taps land on the same pixel and only the time left
    // differs.
    const glm::vec2 corner = CentreOf(ad, "Card/Countdown");
    Tap(corner); // only the countdown badge is there yet
    EXPECT_EQ(ad.Update(View(1)), AdPresenterAction::None);

    ad.Update(View(0));
    EXPECT_TRUE(ad.closeShown());
    Frames(1);
    EXPECT_EQ(CentreOf(ad, "Card/Close"), corner); // it takes the badge's place
    Tap(corner);
    EXPECT_EQ(ad.Update(View(0)), AdPresenterAction::Close);
    // The tap was used up by the Update before, so the same view now reports nothing.
    EXPECT_EQ(ad.Update(View(0)), AdPresenterAction::None);
}

TEST_F(UiAdPresenterTest, TapsOnTheAdAreReportedAsActions) {
    struct Case {
        const char* where;
        const char* path; // under the canvas, or null for the screen's corner
        AdPresenterAction action;
    };
    const Case cases[] = {
        {"the click-through area", "Card/Creative", AdPresenterAction::Click},
        {"a label on the click-through area", "Card/Creative/Headline", AdPresenterAction::Click},
        {"the card beside it", "Card/Status", AdPresenterAction::None},
        {"the backdrop", nullptr, AdPresenterAction::None},
        {"the close button", "Card/Close", AdPresenterAction::Close},
    };
    UiAdPresenter ad;
    ad.Open(View(0));
    Frames(1);
    // One open ad serves all rows, because each Update takes the tap of its own row. The headline
    // row shows that a tap on a child counts for the area that holds it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Tap(c.path ? CentreOf(ad, c.path) : glm::vec2(10, 10));
        EXPECT_EQ(ad.Update(View(0)), c.action);
    }
}

TEST_F(UiAdPresenterTest, TheBackdropCoversEverythingBelowUntilClosed) {
    int underCard = 0, inCorner = 0;
    Canvas* game = NewCanvas("Game", 1000);
    NewButton("UnderCard", game->transform(), {0, -530}, &underCard); // under the status line
    NewButton("InCorner", game->transform(), {-430, 900}, &inCorner);
    UiAdPresenter ad;
    ad.Open(View(3));
    Frames(1);
    ASSERT_FALSE(InputBlock::IsBlocked()); // the backdrop alone does it
    Tap(ScreenOf({0, -530}));
    Tap(ScreenOf({-430, 900}));
    EXPECT_EQ(underCard, 0);
    EXPECT_EQ(inCorner, 0);
    EXPECT_EQ(ad.Update(View(3)), AdPresenterAction::None);

    ad.Close();
    EXPECT_EQ(ad.canvas(), nullptr);
    // The same two taps as before now reach the buttons, which proves that the positions were
    // right and that the ad had been stopping them.
    Tap(ScreenOf({0, -530}));
    Tap(ScreenOf({-430, 900}));
    EXPECT_EQ(underCard, 1);
    EXPECT_EQ(inCorner, 1);
}

TEST_F(UiAdPresenterTest, ACanvasDestroyedWhileTheAdIsUpIsBuiltAgain) {
    UiAdPresenter ad;
    ad.Open(View(0));
    Destroy(ad.canvas());
    // The destroyed canvas is gone after this frame, and the next Update has to build a new one
    // from its view.
    Frames(1);
    EXPECT_EQ(ad.canvas(), nullptr);
    ad.Update(View(0));
    ASSERT_NE(ad.canvas(), nullptr);
    Frames(1);
    Tap(CentreOf(ad, "Card/Close"));
    EXPECT_EQ(ad.Update(View(0)), AdPresenterAction::Close);
}

TEST_F(UiAdPresenterTest, DrivenByTheSimulatedSdkItTakesTheCloseTapUnderTheInputBlock) {
    SimulatedAdMediation* ads = Services::SimulatedAds();
    ASSERT_NE(ads, nullptr);
    auto owned = std::make_unique<UiAdPresenter>();
    // Keeps a plain pointer for the checks, because ownership moves to the mediation SDK below.
    UiAdPresenter* ad = owned.get();
    ads->SetPresenter(std::move(owned));
    std::vector<AdEventType> events;
    ads->AddListener([&events](const AdEvent& e) { events.push_back(e.type); });
    int below = 0;
    NewButton("Below", NewCanvas("Game", 0)->transform(), {0, 0}, &below);
    ads->Initialize("key");
    // Initialising and loading each get frames to finish before Show asks for the ad.
    Frames(6);
    ads->Load(AdFormat::Rewarded, "r");
    Frames(11);
    ads->Show(AdFormat::Rewarded, "r", "LGoodJob_BtGetMore");
    Frames(1);
    ASSERT_TRUE(ads->IsShowing());
    ASSERT_TRUE(InputBlock::IsBlocked());
    ASSERT_NE(ad->canvas(), nullptr);
    // This spot lies over the button, and the tap is repeated after the ad closes to show that it
    // does reach it.
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(below, 0);

    Frames(50); // past the 5 s countdown
    ASSERT_TRUE(ad->closeShown());
    // The input block is still on here, yet the ad's own close button has to take the tap, or the
    // ad could not be left.
    Tap(CentreOf(*ad, "Card/Close"));
    Frames(1);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_FALSE(InputBlock::IsBlocked());
    EXPECT_EQ(ad->canvas(), nullptr);
    // Guards the index below, since size() - 2 would wrap round on a shorter list. Only the last
    // two events are checked, so loading and showing may log others first.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], AdEventType::Reward);
    EXPECT_EQ(events.back(), AdEventType::Hidden);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(below, 1);
}
