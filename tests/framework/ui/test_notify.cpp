/*
 * Exercises toast messages from AddNotify to the moment their view leaves the screen. The manager
 * gives a message to a view that is showing, where it queues, or else to an idle or new view; a
 * view shows its messages in turn, then leaves and can be reused. ShownUntilIdle lets everything
 * play out and yields entries such as "1:B", the view's index and its text. Later tests cover the
 * single manager, what it takes from the layer controller, and the marquee line.
 */
#include "tests/framework/ui/NotifyFixture.h"

#include "framework/ui/ZuLayerController.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"

#include <gtest/gtest.h>

namespace ZuSdk::NotifyTest {
namespace {

using Shown = std::vector<std::string>;

// A message is dropped if it equals the text on screen or the last one waiting. In A, B, C, B the
// last waiting text is C when B returns, so B is queued twice. Empty texts vanish without breaking
// the sequence.
TEST_F(NotifyFixture, RepeatsAreDroppedOnlyAgainstTheMessageOnScreenAndTheLastQueued) {
    struct Case {
        std::vector<std::string> added;
        Shown expected;
    } cases[] = {
        {{"A", "A", "A"}, {"0:A"}},
        {{"A", "B", "B"}, {"0:A", "0:B"}},
        {{"A", "B", "A"}, {"0:A", "0:B"}}, // "A" is still on screen when it comes again
        {{"A", "B", "C", "B"}, {"0:A", "0:B", "0:C", "0:B"}},
        {{"A", "", "B", ""}, {"0:A", "0:B"}},
    };
    for (const Case& c : cases) {
        // No frame passes between these calls, so the first text is on screen and the others are
        // judged while it still shows.
        for (const std::string& text : c.added) toasts->AddNotify(text, TypeNotify::Error);
        // Playing everything out also empties the manager for the next case, which uses the same
        // one.
        EXPECT_EQ(ShownUntilIdle(), c.expected);
        EXPECT_EQ(toasts->notis.size(), 1u) << "one view takes every message";
    }
}

TEST_F(NotifyFixture, EmptyTextShowsNothing) {
    toasts->AddNotify("", TypeNotify::Error);
    Frames(2);
    EXPECT_TRUE(toasts->VisibleNotis().empty());
}

TEST_F(NotifyFixture, AMessageDuringTheLeaveOpensASecondViewAndIdleViewsAreReused) {
    toasts->AddNotify("A", TypeNotify::Normal);
    ZuNotifyItem* first = View(0);
    ASSERT_NE(first, nullptr);
    // isActive drops when the display time is over, while the game object stays active until the
    // leave has ended. Stopping between the two catches the view on its way out.
    RunUntil([&] { return !first->isActive; });
    ASSERT_TRUE(first->gameObject()->activeSelf()) << "still on screen, leaving";

    // Even the text that is leaving comes back, on a view of its own.
    toasts->AddNotify("A", TypeNotify::Normal);
    ASSERT_EQ(toasts->notis.size(), 2u);
    ZuNotifyItem* second = View(1);
    EXPECT_TRUE(second->isActive);
    EXPECT_EQ(second->currentItem.content, "A");
    EXPECT_EQ(toasts->VisibleNotis().size(), 2u);
    // Further messages queue on the showing view, not the leaving one.
    toasts->AddNotify("B", TypeNotify::Normal);
    EXPECT_TRUE(first->contents.empty());
    ASSERT_EQ(second->contents.size(), 1u);

    // View 0 is still visible as it leaves, so its A is listed as well, next to the A and B of
    // view 1.
    EXPECT_EQ(ShownUntilIdle(), (Shown{"0:A", "1:A", "1:B"}));
    toasts->AddNotify("C", TypeNotify::Normal);
    EXPECT_EQ(toasts->notis.size(), 2u);
    EXPECT_EQ(first->currentItem.content, "C") << "the first idle view is taken";
}

TEST_F(NotifyFixture, DisplayTimeAddsWholeSecondsPerFifteenCharactersOfTheKey) {
    struct Case {
        std::string content;
        float expected;
    } cases[] = {
        {"", 1.5f},
        {std::string(14, 'x'), 1.5f},
        {std::string(15, 'x'), 2.5f},
        {std::string(29, 'x'), 2.5f},
        {"CHECK INTERNET. PLEASE TRY AGAIN", 3.5f}, // 32 characters
        {std::string(45, 'x'), 4.5f},
        {"ĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐ", 2.5f}, // 15 characters in 30 bytes
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ZuNotifyItem::DisplaySeconds(1.5f, c.content), c.expected) << c.content;
}

TEST_F(NotifyFixture, ATranslatedMessageStaysAsLongAsItsKeyAsks) {
    ZuLanguage::SetCurrentLanguage("French");
    // 16 characters of key (one extra second), 14 of translation (none).
    toasts->AddNotify("NOT ENOUGHT GOLD", TypeNotify::Error);
    ZuNotifyItem* view = View(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->txtNoti->text, "PAS ASSEZ D'OR");
    const double shown = RunUntil([&] { return !view->isActive; });
    // Measuring the translated text would end the display a full second earlier, far outside the
    // 0.11 s tolerance.
    EXPECT_NEAR(shown, view->timeDelay + 1, 0.11);
}

TEST_F(NotifyFixture, WaitsFadesAndTheLeaveRunOnRealTimeOverAPausedGame) {
    // With the game time stopped, a wait or fade that used scaled time would never finish and the
    // checks below would fail.
    Engine::Time::SetTimeScale(0);
    const double start = Engine::Time::unscaledTime();
    toasts->AddNotify("A", TypeNotify::Error);
    ZuNotifyItem* view = View(0);
    ASSERT_NE(view, nullptr);
    // No frame has run yet: AddNotify itself puts the view at its show position, fully
    // transparent. The fade to full alpha then completes within the next three frames.
    EXPECT_FLOAT_EQ(view->transform()->localPosition().y, ZuNotifyItem::kShowY);
    EXPECT_FLOAT_EQ(view->group->alpha, 0);
    Frames(3);
    EXPECT_FLOAT_EQ(view->group->alpha, 1);
    RunUntil([&] { return !view->isActive; });
    EXPECT_NEAR(Engine::Time::unscaledTime() - start, view->timeDelay, 0.11);
    // This second wait starts where isActive dropped, so it measures the leave alone, up to the
    // moment the object is switched off.
    const double left = RunUntil([&] { return !view->gameObject()->activeSelf(); });
    EXPECT_NEAR(left, ZuNotifyItem::kLeaveWaitSeconds, 0.11);
    EXPECT_FLOAT_EQ(view->transform()->localPosition().y, ZuNotifyItem::kLeaveY);
}

TEST_F(NotifyFixture, ColoursFollowTheTypeAndAnUnknownTypeKeepsThem) {
    ZuNotifyItem* view = nullptr;
    for (TypeNotify type : {TypeNotify::Normal, TypeNotify::Error, TypeNotify::Success, TypeNotify::Other}) {
        toasts->AddNotify("message " + std::to_string(static_cast<int>(type)), type);
        view = View(0);
        ASSERT_NE(view, nullptr);
        // The enum value doubles as the index into both colour lists, so a new type needs an entry
        // in each of them, in the same order as the enum.
        const auto i = static_cast<size_t>(type);
        ASSERT_LT(i, view->cBackgrounds.size());
        ASSERT_LT(i, view->cTexts.size());
        EXPECT_EQ(view->imgBackground->color, view->cBackgrounds[i]);
        EXPECT_EQ(view->txtNoti->color, view->cTexts[i]);
        // Waiting for idle lets the next message start at once on view 0. Otherwise it would queue
        // behind this one and the colours read would still be those of the old type.
        ShownUntilIdle();
    }
    EXPECT_NE(view->cBackgrounds[0], view->cBackgrounds[1]) << "an error looks different";
    const Engine::Color before = view->imgBackground->color;
    // 7 is none of the four types used above. The text must still appear, in the colours left by
    // the loop's last type, Other.
    toasts->AddNotify("odd", static_cast<TypeNotify>(7));
    EXPECT_EQ(view->txtNoti->text, "odd");
    EXPECT_EQ(view->imgBackground->color, before);
}

TEST_F(NotifyFixture, OneManagerSurvivesSceneLoadsAndACopyRemovesItself) {
    EXPECT_EQ(ZuNotifyController::Instance(), toasts);
    EXPECT_EQ(toasts->gameObject()->scene(), Engine::SceneManager::PersistentScene());
    ZuNotifyController* copy = CreateManager();
    ASSERT_NE(copy, nullptr);
    // The copy marks itself for destruction while it is being created, before a frame has passed.
    // The frame below lets that happen, after which the first manager must still be the instance
    // and still take messages.
    EXPECT_TRUE(copy->IsDestroyPending());
    Frames(1);
    EXPECT_EQ(ZuNotifyController::Instance(), toasts);
    toasts->AddNotify("still here", TypeNotify::Normal);
    EXPECT_EQ(toasts->VisibleNotis().size(), 1u);
}

TEST_F(NotifyFixture, TheLayerControllerHandsOverItsCameraAndScaling) {
    auto* camGo = Engine::GameObject::Create("UICamera");
    auto* cam = camGo->AddComponent<Engine::Camera>();
    auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>("UIRoot");
    // The root stays inactive until uiCamera is set, because the controller passes the camera on
    // when it is activated: the checks right after SetActive(true) run without a frame in between.
    root->SetActive(false);
    auto* controller = root->AddComponent<ZuLayerController>();
    controller->uiCamera = cam;
    root->SetActive(true);
    EXPECT_EQ(toasts->canvas->worldCamera.Get(), cam);
    EXPECT_EQ(toasts->canvas->renderMode, Engine::RenderMode::ScreenSpaceCamera);
    // 0 and 1 are the two ends of the width-or-height match. Trying both proves that the value is
    // copied on each reload, whatever the scaler held before.
    controller->canvasScale = 0;
    controller->ReloadCanvasScaler();
    EXPECT_FLOAT_EQ(toasts->GetComponent<Engine::CanvasScaler>()->matchWidthOrHeight, 0);
    controller->canvasScale = 1;
    controller->ReloadCanvasScaler();
    EXPECT_FLOAT_EQ(toasts->GetComponent<Engine::CanvasScaler>()->matchWidthOrHeight, 1);
}

TEST_F(NotifyFixture, RectSizeIsZeroWithoutAMainRectangle) {
    EXPECT_EQ(toasts->GetRectSize(), glm::vec2(1080, 1920));
    // Without the rectangle there is nothing to measure, and callers get a zero size in place of a
    // crash.
    toasts->rectMain = nullptr;
    EXPECT_EQ(toasts->GetRectSize(), glm::vec2(0));
}

TEST_F(NotifyFixture, TheMarqueeLineShowsAndHides) {
    ASSERT_TRUE(toasts->goTextRun);
    EXPECT_FALSE(toasts->goTextRun->activeSelf());
    // ShowNotifyRun both switches the line's object on and fills in its text; hiding switches the
    // object off again.
    toasts->ShowNotifyRun("Server maintenance at 10:00");
    EXPECT_TRUE(toasts->goTextRun->activeSelf());
    EXPECT_EQ(toasts->zuTextRun->txtContain->text, "Server maintenance at 10:00");
    toasts->HideNotifyRun();
    EXPECT_FALSE(toasts->goTextRun->activeSelf());
    // Without a line both are harmless.
    toasts->goTextRun = nullptr;
    toasts->ShowNotifyRun("x");
    toasts->HideNotifyRun();
}

TEST_F(NotifyFixture, AManagerWithoutAToastTemplateLogsAndShowsNothing) {
    // The template is what views are made from. Without it AddNotify must leave a log entry and
    // return without creating a visible view.
    toasts->gNoti = nullptr;
    Engine::LogCapture log;
    toasts->AddNotify("A", TypeNotify::Error);
    EXPECT_TRUE(log.Contains("toast template"));
    EXPECT_TRUE(toasts->VisibleNotis().empty());
}

} // namespace
} // namespace ZuSdk::NotifyTest
