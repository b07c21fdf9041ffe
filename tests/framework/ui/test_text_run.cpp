/*
 * Checks two moving text lines: one that passes a window once or repeatedly, and one that scrolls
 * over the screen without end. The fixture wires a window, a text and an object to hide, and the
 * tests call Init, step frames and read the x of the text. ZuTextRun first parks the text out of
 * sight, then works out the ends of the pass and starts a tween about a second later. IsTweening
 * on the text's rect therefore tells whether a pass is under way.
 */
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuNotifyMessage.h"
#include "framework/ui/ZuTextRun.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ZuSdk {
namespace {

// A 400-unit window with a 200-unit text inside; the run goes 100 units a second, so a pass
// runs from x = 350 (100 + 200 + 50) to −350 in 7 s.
class TextRunTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        RegisterFrameworkUiTypes();
        EngineFixture::SetUp();
        window = Engine::GameObject::CreateWith<Engine::RectTransform>("Window");
        auto* rt = static_cast<Engine::RectTransform*>(window->transform());
        rt->sizeDelta = {400, 80};
        text = Engine::GameObject::CreateWith<Engine::RectTransform>("Text", rt);
        textRect = static_cast<Engine::RectTransform*>(text->transform());
        textRect->sizeDelta = {200, 80};
        label = text->AddComponent<Engine::Text>();
        hidden = Engine::GameObject::Create("Hidden");
        // The window is already active when the component is added, so its fields are filled in
        // afterwards and must be complete before Init.
        run = window->AddComponent<ZuTextRun>();
        run->rectContain = rt;
        run->rectText = textRect;
        run->txtContain = label;
        run->speed = 100;
        run->goHide = hidden;
    }

    float X() const { return textRect->localPosition().x; }
    void Run(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }

    Engine::GameObject* window = nullptr;
    Engine::GameObject* text = nullptr;
    Engine::GameObject* hidden = nullptr;
    Engine::RectTransform* textRect = nullptr;
    Engine::Text* label = nullptr;
    ZuTextRun* run = nullptr;
};

TEST_F(TextRunTest, EmptyTextStopsAndParksAndStartsNothing) {
    run->Init("news");
    Run(3);
    // Makes sure a pass is really under way, or finding no tween after the empty text would prove
    // nothing.
    ASSERT_TRUE(Engine::Tween::IsTweening(textRect));
    run->Init("");
    EXPECT_FLOAT_EQ(X(), ZuTextRun::kParkedX);
    EXPECT_FALSE(Engine::Tween::IsTweening(textRect));
    EXPECT_EQ(label->text, "news") << "the old text is left, out of sight";
    // Ten seconds outlast the wait and a whole 7 s pass, so a start left pending would show up.
    Run(10);
    EXPECT_FLOAT_EQ(X(), ZuTextRun::kParkedX);
}

TEST_F(TextRunTest, EmptyTextBeforeTheStartCancelsIt) {
    run->Init("news");
    // Still inside the wait before the start, so the empty text has to cancel a pending start and
    // not a running tween.
    Run(0.5);
    run->Init("");
    Run(3);
    EXPECT_FLOAT_EQ(X(), ZuTextRun::kParkedX);
}

TEST_F(TextRunTest, RunsAcrossTheWindowOnRealTimeAndEndsAsConfigured) {
    enum class End { Repeat, AutoHide, Anim };
    auto* anim = window->AddComponent<Engine::Animator>();
    // Needed because the time scale is 0 below: on scaled time the 0.2 s clip would never end.
    anim->ignoreTimeScale = true;
    Engine::AnimatorClip clip;
    clip.name = "hide";
    clip.trigger = "hide";
    clip.event = "OnAnimHideDone";
    clip.length = 0.2f;
    anim->clips.push_back(clip);
    run->aminShowHide = anim;
    // The same component serves all three endings. Repeat leaves its tween running, so the next
    // Init also has to replace a pass in progress.
    for (End end : {End::Repeat, End::AutoHide, End::Anim}) {
        run->isAutoHide = end == End::AutoHide;
        run->isHaveAnim = end == End::Anim;
        hidden->SetActive(true);
        Engine::Time::SetTimeScale(0);
        run->Init("Server maintenance at 10:00");
        EXPECT_EQ(label->text, "Server maintenance at 10:00");
        EXPECT_FLOAT_EQ(X(), ZuTextRun::kParkedX) << "out of sight until the layout is done";
        Run(1.05);
        EXPECT_FLOAT_EQ(run->xStart, 350);
        EXPECT_FLOAT_EQ(run->xEnd, -350);
        EXPECT_NEAR(X(), 350, 10);
        // 3.5 s at 100 units a second is 350 units, which takes the text from 350 to the middle.
        Run(3.5);
        EXPECT_NEAR(X(), 0, 15);
        // Completes the 7 s pass and leaves 0.3 s for the hide clip. In the Repeat case the next
        // pass has covered about 40 units by then, so x is still above 300.
        Run(3.6 + 0.3);
        if (end == End::Repeat) {
            EXPECT_TRUE(hidden->activeSelf());
            EXPECT_GT(X(), 300) << "back at the start for the next pass";
            EXPECT_TRUE(Engine::Tween::IsTweening(textRect));
        } else {
            EXPECT_FALSE(hidden->activeSelf());
            EXPECT_FALSE(Engine::Tween::IsTweening(textRect));
        }
    }
}

// The time of a pass is distance over speed, which zero speed cannot give. The text is put at the
// start and no tween is made.
TEST_F(TextRunTest, NoSpeedNeverMoves) {
    run->speed = 0;
    run->Init("x");
    Run(2);
    EXPECT_FLOAT_EQ(X(), 350);
    EXPECT_FALSE(Engine::Tween::IsTweening(textRect));
}

TEST_F(TextRunTest, DisablingStopsAndEnablingGoesOn) {
    run->Init("x");
    Run(2);
    const float at = X();
    window->SetActive(false);
    window->SetActive(true);
    Run(1);
    // One second is worth about 100 units. A pass begun again from 350 would not get below this
    // bound.
    EXPECT_LT(X(), at - 50) << "moving on from where it stopped";
}

// A message line over a 1080-unit screen: a 600-unit text scrolls 600 + 1080 − 190 = 1490
// units at 200 a second, again and again.
TEST_F(TextRunTest, NotifyMessageScrollsEndlessly) {
    auto* screen = Engine::GameObject::CreateWith<Engine::RectTransform>("Screen");
    static_cast<Engine::RectTransform*>(screen->transform())->sizeDelta = {1080, 100};
    auto* lineGo = Engine::GameObject::CreateWith<Engine::RectTransform>("Line", screen->transform());
    // Left inactive because Init is expected to show the line itself.
    lineGo->SetActive(false);
    auto* line = lineGo->AddComponent<ZuNotifyMessage>();
    line->rectScreen = static_cast<Engine::RectTransform*>(screen->transform());
    line->rectText = textRect;
    line->txtInfo = label;
    textRect->sizeDelta = {600, 80};
    line->speed = 200;
    Engine::Time::SetTimeScale(0);
    line->Init("Double gold this weekend");
    EXPECT_TRUE(lineGo->activeSelf());
    EXPECT_EQ(label->text, "Double gold this weekend");
    Run(1);
    EXPECT_NEAR(X(), -200, 25);
    // 7.45 s in all is exactly one pass, 1490 / 200. The half second after it takes the new pass
    // to about −100.
    Run(6.45);
    EXPECT_LT(X(), -1200);
    Run(0.5);
    EXPECT_GT(X(), -150) << "a new pass started from the beginning";
    // A text that fits (no pass length) stands still.
    textRect->sizeDelta = {100, 80};
    // With the screen set, even this text would have 100 + 1080 − 190 = 990 units to go, so the
    // reference is cleared as well.
    line->rectScreen = nullptr;
    line->Init("ok");
    Run(2);
    // A pass was under way before this Init, so 0 also shows that it was stopped and the text put
    // back.
    EXPECT_FLOAT_EQ(X(), 0);
}

} // namespace
} // namespace ZuSdk
