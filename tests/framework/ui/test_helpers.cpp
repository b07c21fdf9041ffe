/*
 * Exercises the small components that sit on UI objects: a gradient, a latency badge, timed
 * helpers, size and order followers, safe-area panels and named asset holders. Tests build game
 * objects in code, fill in the component's fields, step the engine by frames and read the result
 * back. Where a component picks up its fields on activation, its object is kept inactive until
 * they are set. Time scale and safe insets are engine-wide state, so the fixture's teardown puts
 * them back for the next test.
 */
#include "framework/services/ZuSafeArea.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/ZuAutoAction.h"
#include "framework/ui/ZuAutoHide.h"
#include "framework/ui/ZuAutoHideObject.h"
#include "framework/ui/ZuAutoRotate.h"
#include "framework/ui/ZuAutoScale.h"
#include "framework/ui/ZuBoxColliderSizeFollow.h"
#include "framework/ui/ZuFollowOffset.h"
#include "framework/ui/ZuFollowOrder.h"
#include "framework/ui/ZuGradient.h"
#include "framework/ui/ZuLuaAsset.h"
#include "framework/ui/ZuSizeFollow.h"
#include "framework/ui/ZuWifi.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "platform/ui/SafeAreaPanel.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ZuSdk {
namespace {

class HelpersTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        Engine::RegisterPhysicsTypes();
        RegisterFrameworkUiTypes();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        Engine::Screen::SetSafeInsets({});
        EngineFixture::TearDown();
    }
    // Turns seconds into a whole number of frames. Adding 0.5 before the cast rounds to the
    // nearest frame, so a quotient of 4.9999 gives 5 frames where plain truncation would give 4.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
    // The cast is unchecked, so the object must have been made with a RectTransform; passing one
    // with another kind of transform is undefined behaviour.
    static Engine::RectTransform* Rect(Engine::GameObject* go) {
        return static_cast<Engine::RectTransform*>(go->transform());
    }
};

// --- gradient ---

SDL_Vertex At(float x, float y) { return SDL_Vertex{{x, y}, {255, 255, 255, 255}, {0, 0}}; }

TEST_F(HelpersTest, GradientRunsFromEndAtTheBottomToStartAtTheTop) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("G");
    auto* g = go->AddComponent<ZuGradient>();
    g->StartColor = Engine::Color(1, 1, 1, 1);
    g->EndColor = Engine::Color(0, 0, 0, 1);
    // Screen pixels, y down: local (0, 0) at pixel (100, 300), local y up.
    const Engine::AffineMap map({100, 300}, {1, 0}, {0, -1});
    // The map puts pixel y 300 at local 0 and pixel y 200 at local 100, so the first vertex of the
    // three-point meshes is the bottom. With offset 0.5 the places 0, 0.5 and 1 become 0, 0 and
    // 0.5, which gives 0, 0, 127.
    const struct {
        ZuGradient::Type type;
        float offset;
        std::vector<SDL_Vertex> mesh;
        std::vector<Uint8> grey; // red channel per vertex
    } cases[] = {
        {ZuGradient::Type::Vertical, 0, {At(100, 300), At(100, 250), At(100, 200)}, {0, 127, 255}},
        {ZuGradient::Type::Vertical, 0.5f, {At(100, 300), At(100, 250), At(100, 200)}, {0, 0, 127}},
        {ZuGradient::Type::Vertical, -0.5f, {At(100, 300), At(100, 250), At(100, 200)}, {127, 255, 255}},
        {ZuGradient::Type::Horizontal, 0, {At(100, 300), At(300, 200)}, {0, 255}},
        // Flat along the axis: t = clamp(−Offset, 0, 1), never a division by zero.
        {ZuGradient::Type::Vertical, 0, {At(100, 300), At(200, 300)}, {0, 0}},
        {ZuGradient::Type::Vertical, -0.25f, {At(100, 300), At(200, 300)}, {63, 63}},
        {ZuGradient::Type::Horizontal, -2, {At(100, 300), At(100, 200)}, {255, 255}},
    };
    for (const auto& c : cases) {
        g->GradientType = c.type;
        g->Offset = c.offset;
        // ModifyMesh recolours the vertices in place, so it gets a copy and the const table stays
        // as written.
        std::vector<SDL_Vertex> mesh = c.mesh;
        g->ModifyMesh(mesh, map);
        for (size_t i = 0; i < mesh.size(); ++i) {
            EXPECT_EQ(mesh[i].color.r, c.grey[i]) << "offset " << c.offset << " vertex " << i;
            EXPECT_EQ(mesh[i].color.a, 255);
        }
    }
    // The graphic's fade still applies; a disabled effect leaves the mesh alone.
    std::vector<SDL_Vertex> faded = {At(100, 300), At(100, 200)};
    faded[0].color.a = 0;
    g->Offset = 0;
    g->ModifyMesh(faded, map);
    EXPECT_EQ(faded[0].color.a, 0);
    g->SetEnabled(false);
    // The first vertex is at the bottom, where an active gradient would turn it black; red staying
    // 255 proves the mesh was not touched.
    std::vector<SDL_Vertex> plain = {At(100, 300), At(100, 200)};
    g->ModifyMesh(plain, map);
    EXPECT_EQ(plain[0].color.r, 255);
}

// The image holds a pointer to its mesh modifier, so the gradient must clear it on disable and on
// destruction; otherwise the image would go on using a component that is off or gone.
TEST_F(HelpersTest, GradientAttachesToItsGraphicWhileEnabled) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("G");
    auto* image = go->AddComponent<Engine::Image>();
    auto* g = go->AddComponent<ZuGradient>();
    EXPECT_EQ(image->meshModifier(), g);
    g->SetEnabled(false);
    EXPECT_EQ(image->meshModifier(), nullptr);
    g->SetEnabled(true);
    EXPECT_EQ(image->meshModifier(), g);
    Engine::Destroy(g);
    Frames(1);
    EXPECT_EQ(image->meshModifier(), nullptr);
}

// --- latency badge ---

TEST_F(HelpersTest, WifiBlendsBetweenGoodAndBad) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Wifi");
    go->SetActive(false);
    auto* w = go->AddComponent<ZuWifi>();
    w->imgWifi = go->AddComponent<Engine::Image>();
    w->txtWifi =
        Engine::GameObject::CreateWith<Engine::RectTransform>("Txt", go->transform())->AddComponent<Engine::Text>();
    w->goWifiBadNotify = Engine::GameObject::CreateWith<Engine::RectTransform>("Bad", go->transform());
    w->cGood = Engine::Color(0, 1, 0, 1);
    w->cBad = Engine::Color(1, 0, 0, 1);
    w->valueGood = 50.5f;
    w->valueBad = 250.5f;
    w->valueChangeImage = 200;
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(w->txtWifi->text, "50.5ms");
    EXPECT_FALSE(w->goWifiBadNotify->activeSelf());
    // Red is (value - valueGood) / (valueBad - valueGood), clamped to 0..1: for 200 that is 149.5
    // / 200 = 0.7475. The text rounds halves up, 150.5 to 151 and 250.5 to 251. The bad notice
    // comes on at valueChangeImage itself, so 200 already counts.
    const struct {
        float value;
        float red;
        const char* text;
        bool bad;
    } cases[] = {{10, 0, "10ms", false},
                 {150.5f, 0.5f, "151ms", false},
                 {200, 0.7475f, "200ms", true},
                 {250.5f, 1, "251ms", true},
                 {9000, 1, "9000ms", true}};
    for (const auto& c : cases) {
        w->SetValue(c.value);
        EXPECT_NEAR(w->imgWifi->color.r, c.red, 1e-4f) << c.value;
        // The text takes the same blend as the image: cGood is pure green and cBad pure red, so
        // green is one minus red.
        EXPECT_NEAR(w->txtWifi->color.g, 1 - c.red, 1e-4f) << c.value;
        EXPECT_EQ(w->txtWifi->text, c.text);
        EXPECT_EQ(w->goWifiBadNotify->activeSelf(), c.bad) << c.value;
    }
    w->ClearUI();
    EXPECT_EQ(w->imgWifi->color, w->cGood);
    EXPECT_FALSE(w->goWifiBadNotify->activeSelf());
}

// --- timed helpers on scaled time ---

TEST_F(HelpersTest, TimedHelpersStopUnderTimeScaleZeroAndThePulseDoesNot) {
    auto* actionGo = Engine::GameObject::Create("Action");
    actionGo->SetActive(false);
    auto* action = actionGo->AddComponent<ZuAutoAction>();
    action->countdown = 1;
    action->autoHide = true;
    auto* buttonGo = Engine::GameObject::CreateWith<Engine::RectTransform>("Bt");
    auto* button = buttonGo->AddComponent<Engine::Button>();
    action->btAction = button;
    int pressed = 0, called = 0;
    button->onClick.AddListener([&] { ++pressed; });
    action->actionCallback.AddListener([&] { ++called; });

    auto* hideGo = Engine::GameObject::Create("HideObject");
    hideGo->SetActive(false);
    hideGo->AddComponent<ZuAutoHideObject>()->timeHide = 1;

    auto* fadeGo = Engine::GameObject::CreateWith<Engine::RectTransform>("Fade");
    fadeGo->SetActive(false);
    auto* fade = fadeGo->AddComponent<ZuAutoHide>();
    fade->canvasGroup = fadeGo->AddComponent<Engine::CanvasGroup>();
    fade->time = 1;
    fade->timeShow = 0.2f;
    fade->timeHide = 0.2f;

    auto* pulseGo = Engine::GameObject::Create("Pulse");
    pulseGo->SetActive(false);
    auto* pulse = pulseGo->AddComponent<ZuAutoScale>();
    pulse->vTarget = {2, 2, 2};
    pulse->time = 1;
    pulse->loopType = ZuAutoScale::LoopType::None;

    Engine::Time::SetTimeScale(0);
    for (Engine::GameObject* go : {actionGo, hideGo, fadeGo, pulseGo}) go->SetActive(true);
    // Five seconds is well past the 1 s limits set above, so a helper that counted unscaled time
    // would have fired by now.
    Run(5);
    EXPECT_EQ(pressed + called, 0);
    EXPECT_TRUE(actionGo->activeSelf());
    EXPECT_TRUE(hideGo->activeSelf());
    EXPECT_TRUE(fadeGo->activeSelf());
    EXPECT_EQ(fade->canvasGroup->alpha, 0) << "the fade-in waits too";
    EXPECT_FLOAT_EQ(pulseGo->transform()->localScale().x, 2) << "the pulse runs on unscaled time";

    Engine::Time::SetTimeScale(1);
    Run(0.5);
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha, 1);
    // 1.2 s of scaled time has now passed, beyond the 1 s countdowns; the button and the callback
    // go off once each and both objects hide.
    Run(0.7);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(actionGo->activeSelf());
    EXPECT_FALSE(hideGo->activeSelf());
    // The total is now 1.7 s, past the 1 s of showing plus the two 0.2 s fades, so the fade-out
    // has finished.
    Run(0.5);
    EXPECT_FALSE(fadeGo->activeSelf());
    EXPECT_EQ(fade->canvasGroup->alpha, 0);

    // Disabling cancels: re-enabled and disabled before its time, the action never fires.
    actionGo->SetActive(true);
    Run(0.5);
    actionGo->SetActive(false);
    // Two more seconds would be enough for the 1 s countdown to run out if it had survived the
    // deactivation; called stays at 1 from the first run.
    Run(2);
    EXPECT_EQ(called, 1);
}

TEST_F(HelpersTest, RotateFollowsScaledTime) {
    auto* go = Engine::GameObject::Create("Spin");
    auto* spin = go->AddComponent<ZuAutoRotate>();
    spin->velocity = {0, 0, 90};
    Run(0.5);
    const float z = go->transform()->localEulerAngles().z;
    // The tolerance is a tenth of a second of turning at 90 degrees per second, 9 degrees, plus a
    // little for float rounding.
    EXPECT_NEAR(z, 45, 9.01f);
    Engine::Time::SetTimeScale(0);
    Run(1);
    EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().z, z);
    spin->Reload();
    EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().z, 0);
}

// --- size and order followers ---

TEST_F(HelpersTest, SizeFollowersMeasureTheirTarget) {
    auto* target = Engine::GameObject::CreateWith<Engine::RectTransform>("Target");
    Rect(target)->sizeDelta = {300, 120};
    auto* own = Engine::GameObject::CreateWith<Engine::RectTransform>("Own");
    own->SetActive(false);
    Rect(own)->sizeDelta = {50, 40};
    auto* size = own->AddComponent<ZuSizeFollow>();
    size->rectTarget = Rect(target);
    // With followWidth off, the width is the object's own width plus offsetWidth, so it grows on
    // each change: 50, 60, 70. The height is taken from the target, 120 + 5 = 125, and stays
    // there.
    size->followWidth = false;
    size->offsetWidth = 10;
    size->offsetHeight = 5;
    auto* box = own->AddComponent<Engine::BoxCollider>();
    auto* box2d = own->AddComponent<Engine::BoxCollider2D>();
    auto* boxes = own->AddComponent<ZuBoxColliderSizeFollow>();
    boxes->rectTarget = Rect(target);
    boxes->boxCollider = box;
    boxes->boxCollider2d = box2d;
    own->SetActive(true);
    Frames(1); // Start and the end-of-frame change
    EXPECT_EQ(Rect(own)->rect().size(), glm::vec2(70, 125)) << "own width + offset, twice";
    size->Change();
    EXPECT_EQ(Rect(own)->rect().size(), glm::vec2(80, 125));
    // The colliders take the target's size without the offsets; the box gets a depth of 1.
    EXPECT_EQ(box->size, glm::vec3(300, 120, 1));
    EXPECT_EQ(box2d->size, glm::vec2(300, 120));
}

TEST_F(HelpersTest, FollowOffsetWithSecondDetectZeroChecksEveryFrame) {
    auto* target = Engine::GameObject::CreateWith<Engine::RectTransform>("Target");
    Rect(target)->anchorMin = {0, 0};
    Rect(target)->anchorMax = {1, 1};
    Rect(target)->sizeDelta = {0, 0}; // offsets 0: the follower starts at its design size
    auto* follow = Engine::GameObject::CreateWith<Engine::RectTransform>("Follow");
    Rect(follow)->sizeDelta = {400, 200};
    auto* host = Engine::GameObject::Create("Host");
    host->SetActive(false);
    auto* f = host->AddComponent<ZuFollowOffset>();
    f->rectFollow = Rect(follow);
    f->rectTarget = Rect(target);
    f->secondDetect = 0;
    host->SetActive(true);
    EXPECT_FLOAT_EQ(f->defaultSizeX, 400);
    // Moving the target's offsetMin by (20, 10) must enlarge the follower by the same amounts: 400
    // + 20 and 200 + 10.
    Rect(target)->SetOffsetMin({20, 10});
    Frames(2);
    EXPECT_EQ(Rect(follow)->rect().size(), glm::vec2(420, 210));
    EXPECT_EQ(f->offsetMin, glm::vec2(20, 10));
}

TEST_F(HelpersTest, FollowOrderDrawsAboveItsCanvas) {
    auto* base = Engine::GameObject::CreateWith<Engine::RectTransform>("Base");
    auto* baseCanvas = base->AddComponent<Engine::Canvas>();
    baseCanvas->sortingOrder = 40;
    auto* over = Engine::GameObject::CreateWith<Engine::RectTransform>("Over");
    over->SetActive(false);
    auto* own = over->AddComponent<Engine::Canvas>();
    auto* follow = over->AddComponent<ZuFollowOrder>();
    follow->followCanvas = baseCanvas;
    follow->orderAdd = 3;
    // The order is set during activation, 40 + 3 = 43, so followCanvas and orderAdd must be filled
    // in before this call.
    over->SetActive(true);
    EXPECT_EQ(own->sortingOrder, 43);
}

// --- safe area and holders ---

TEST_F(HelpersTest, SafeAreaPanelsRegisterAndFitTheInsets) {
    Engine::Screen::SetSize(1000, 2000);
    // The insets are top, bottom, left, right in pixels. Bottom 50 / 2000 = 0.025 becomes
    // anchorMin.y, top gives 1 - 100 / 2000 = 0.95 and right gives 1 - 20 / 1000 = 0.98.
    Engine::Screen::SetSafeInsets({100, 50, 0, 20});
    auto* panel = Engine::GameObject::CreateWith<Engine::RectTransform>("Safe");
    auto* safe = panel->AddComponent<Engine::SafeAreaPanel>();
    ASSERT_EQ(ZuSafeArea::areas().size(), 1u);
    EXPECT_EQ(ZuSafeArea::areas()[0].Get(), safe);
    EXPECT_EQ(Rect(panel)->anchorMin, glm::vec2(0, 0.025f));
    EXPECT_EQ(Rect(panel)->anchorMax, glm::vec2(0.98f, 0.95f));
    Engine::Screen::SetSafeInsets({0, 0, 0, 0});
    Frames(1);
    EXPECT_EQ(Rect(panel)->anchorMax, glm::vec2(1, 1));
    // Insets larger than the screen never invert the rectangle.
    glm::vec2 lo, hi;
    // 80 + 80 exceeds the height of 100 and 70 + 70 the width, so lo and hi would cross if the
    // sides were taken off without a limit.
    Engine::SafeAreaPanel::SafeAnchors({100, 100}, {80, 80, 70, 70}, lo, hi);
    EXPECT_LE(lo.x, hi.x);
    EXPECT_LE(lo.y, hi.y);
    Engine::Destroy(panel);
    Frames(1);
    EXPECT_TRUE(ZuSafeArea::areas().empty());
}

TEST_F(HelpersTest, NamedHoldersFindTheFirstAssetOfThatName) {
    auto* root = Engine::GameObject::Create("Holder");
    auto* a = Engine::GameObject::CreateWith<Engine::RectTransform>("Play", root->transform())
                  ->AddComponent<Engine::Button>();
    auto* b = Engine::GameObject::CreateWith<Engine::RectTransform>("Play", root->transform())
                  ->AddComponent<Engine::Button>();
    auto* holder = root->AddComponent<Lua::ZuLuaButtonAsset>();
    // Both objects are named Play; the order of this list decides that the first one wins. A name
    // with no match gives null.
    holder->assets = {Engine::Ref<Engine::Button>(a), Engine::Ref<Engine::Button>(b)};
    EXPECT_EQ(holder->FindAsset("Play"), a);
    EXPECT_EQ(holder->FindAsset("Quit"), nullptr);
    Lua::ZuLuaAsset* base = root->AddComponent<Lua::ZuLuaAsset>();
    EXPECT_EQ(base->FindAsset("Play"), nullptr);
}

} // namespace
} // namespace ZuSdk
