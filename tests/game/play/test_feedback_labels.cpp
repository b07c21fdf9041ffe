/*
 * Checks the things that float over the arena or cover the screen: damage numbers, the loading
 * cover, the heart bar and the components that turn labels towards the camera. Most tests spawn
 * the real templates, so they also cover the references wired inside them. The camera is not
 * passed to the components; they have to find the one made by the test, and turn during the frames
 * that follow. Frames of 0.1 s drive clips, fills and turns.
 */
#include "game/play/CanvasWating.h"
#include "game/play/GamePlayTypes.h"
#include "game/play/UIHPBar.h"
#include "game/play/UILockAtOnlyZ.h"
#include "game/play/UILookAtCamera.h"
#include "game/play/UITextDamage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace Dino {
namespace {

// The registrations let the template loader find render, UI and game components by their type
// names; Spawn depends on them.
class FeedbackTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        RegisterGamePlayTypes();
        EngineFixture::SetUp();
    }

    // The arena camera: above and behind the ground, tilted down 55°.
    Engine::Camera* MakeCamera(glm::vec3 position = {0, 19.66f, -12.77f}, glm::vec3 euler = {55, 0, 0}) {
        // With the default values the view meets the ground near z = 1: 19.66 / tan 55° is about
        // 13.77, counted from z = -12.77.
        auto* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Engine::Camera>();
    }

    // Returns the component on the root of a new clone. A failure is recorded and null returned,
    // since ASSERT cannot be used in a function with a result; callers therefore assert the
    // pointer themselves.
    template <class T>
    T* Spawn(const std::string& path, Engine::Transform* parent = nullptr) {
        auto tpl = Engine::Resources::Load<Engine::Template>(path);
        EXPECT_NE(tpl, nullptr) << path;
        if (!tpl) return nullptr;
        Engine::GameObject* go = Engine::Instantiate(*tpl, parent);
        T* c = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return c;
    }

    // Whether the object's forward (+Z) points from it at `target`.
    static void ExpectFacing(const Engine::Transform& t, glm::vec3 target) {
        // `target` must differ from the object's position, as a zero vector has no direction to
        // normalize.
        const glm::vec3 want = glm::normalize(target - t.position());
        const glm::vec3 got = t.forward();
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }

    // Gives the difference between two rotations as one angle in degrees: inverse(a) * b is the
    // turn left over from a to b.
    static float Angle(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }
};

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. A small negative value must not show
// as "-0", large ones are written without an exponent, and NaN and infinity read "0".
TEST_F(FeedbackTest, DamageIsShownAsAWholeNumber) {
    const struct {
        float damage;
        const char* text;
    } cases[] = {
        {0, "0"},
        {0.4f, "0"},
        {0.5f, "1"},
        {2.5f, "3"},
        {1234.49f, "1234"},
        {9999, "9999"},
        {-0.4f, "0"},
        {-2.5f, "-3"},
        {1e9f, "1000000000"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(UITextDamage::FormatDamage(c.damage), c.text) << c.damage;
}

TEST_F(FeedbackTest, DamageLabelShowsItsNumberAtThePointAndHidesAfterItsClip) {
    const struct {
        bool crit;
        const char* clip;
        float seconds;
    } cases[] = {{false, "normal", 0.75f}, {true, "crit", 0.95f}};
    MakeCamera();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        UITextDamage* label = Spawn<UITextDamage>("UI/Feedback/TextDamage");
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->gameObject()->activeSelf()); // a fresh clone waits hidden
        const glm::vec3 at{2, 1.5f, 3};
        if (c.crit)
            label->ShowDamageCrit(36.6f, at);
        else
            label->ShowDamageNormal(36.6f, at);
        // The template has one text for each kind of hit. The one not in use must read "0", so a
        // label that is lent out again cannot show an old number beside the new one.
        const Engine::Text* shown = c.crit ? label->txtCrit.Get() : label->txtNormal.Get();
        const Engine::Text* other = c.crit ? label->txtNormal.Get() : label->txtCrit.Get();
        EXPECT_EQ(shown->text, "37");
        EXPECT_EQ(other->text, "0");
        EXPECT_TRUE(label->gameObject()->activeInHierarchy());
        EXPECT_EQ(label->transform()->position(), at);
        EXPECT_EQ(label->anim->currentClip(), c.clip);

        // Stops short of the clip's end: 0.75 s gives 7 - 1 = 6 frames, 0.95 s gives 9 - 1 = 8.
        // The three frames after that pass the end, at 0.9 s and 1.1 s.
        Frames(static_cast<int>(std::floor(c.seconds / kDt)) - 1);
        EXPECT_TRUE(label->gameObject()->activeSelf());
        Frames(3);
        EXPECT_FALSE(label->gameObject()->activeSelf());

        // Lent out again, it plays again.
        label->ShowDamageNormal(5, at);
        EXPECT_TRUE(label->gameObject()->activeSelf());
        EXPECT_EQ(label->anim->currentClip(), "normal");
    }
}

TEST_F(FeedbackTest, LoadingCoverFillsOverItsTimeOnRealTimeAndEndsAtOne) {
    CanvasWating* cover = Spawn<CanvasWating>("UI/Feedback/CanvasWating");
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->imgProgress);
    // Hidden first, so that the cover showing below is the work of FakeWaiting.
    cover->Hide();
    EXPECT_FALSE(cover->IsShow());

    Engine::Time::SetTimeScale(0); // a paused game does not stall the cover
    cover->FakeWaiting(1);
    EXPECT_TRUE(cover->IsShow());
    EXPECT_EQ(cover->imgProgress->fillAmount, 0);
    Frames(5);
    EXPECT_NEAR(cover->imgProgress->fillAmount, 0.5f, 0.02f);
    // 1.1 s in all for a fill of 1 s; the fill must stop at exactly 1 and not run past it.
    Frames(6);
    EXPECT_EQ(cover->imgProgress->fillAmount, 1);

    // A time of zero or less fills the cover at once, with no frame in between and no division by
    // the time.
    cover->FakeWaiting(0);
    EXPECT_EQ(cover->imgProgress->fillAmount, 1);
    cover->FakeWaiting(-3);
    EXPECT_EQ(cover->imgProgress->fillAmount, 1);
}

TEST_F(FeedbackTest, HidingTheCoverStopsItsFillAndARestartBeginsAgain) {
    CanvasWating* cover = Spawn<CanvasWating>("UI/Feedback/CanvasWating");
    ASSERT_NE(cover, nullptr);
    cover->FakeWaiting(2);
    Frames(5);
    const float part = cover->imgProgress->fillAmount;
    EXPECT_GT(part, 0.1f);
    cover->Hide();
    // 3 s would be more than enough to finish the remaining 1.5 s, so an unchanged fill means that
    // the filling has stopped and is not just slow.
    Frames(30);
    EXPECT_EQ(cover->imgProgress->fillAmount, part);

    cover->FakeWaiting(2);
    EXPECT_EQ(cover->imgProgress->fillAmount, 0);
    Frames(5);
    // 0.5 s into the 2 s fill. Had the first fill kept running, it would stand at 1.6 / 2 = 0.8
    // after the next 11 frames and could overwrite the value of the second.
    cover->FakeWaiting(1); // a second call restarts rather than racing the first
    Frames(11);
    EXPECT_EQ(cover->imgProgress->fillAmount, 1);
}

TEST_F(FeedbackTest, HeartBarTemplateIsWiredAndStartsFull) {
    UIHPBar* bar = Spawn<UIHPBar>("UI/Feedback/HPBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->imgHPBar && bar->imgHPBarEffect && bar->imgHPBarBg);
    // Three colours for a maximum of 3 make each heart one segment, so full health shows the
    // colour at index 2 over the one at index 1.
    EXPECT_EQ(bar->colorHPs.size(), 3u);
    EXPECT_TRUE(bar->folowCamera);
    for (const Engine::Image* image : {bar->imgHPBar.Get(), bar->imgHPBarEffect.Get(), bar->imgHPBarBg.Get()})
        EXPECT_EQ(image->type, Engine::ImageType::Filled) << image->name();
    // Drawn back to front: background, trailing bar, bar.
    EXPECT_LT(bar->imgHPBarBg->transform()->GetSiblingIndex(), bar->imgHPBarEffect->transform()->GetSiblingIndex());
    EXPECT_LT(bar->imgHPBarEffect->transform()->GetSiblingIndex(), bar->imgHPBar->transform()->GetSiblingIndex());
    bar->SetHpMax(3);
    bar->UpdateHpBar(3);
    EXPECT_EQ(bar->imgHPBar->color, bar->colorHPs[2]);
    EXPECT_EQ(bar->imgHPBarBg->color, bar->colorHPs[1]);
    EXPECT_EQ(bar->imgHPBar->fillAmount, 1);
}

TEST_F(FeedbackTest, BarsAndLockedLabelsTiltTowardsTheCameraOnly) {
    Engine::Camera* cam = MakeCamera();
    auto* player = Engine::GameObject::Create("Player");
    player->transform()->SetPosition({3, 0, 4});
    UIHPBar* bar = Spawn<UIHPBar>("UI/Feedback/HPBar", player->transform());
    ASSERT_NE(bar, nullptr);
    bar->transform()->SetLocalPosition({0, 2.5f, 0});
    auto* label = Engine::GameObject::Create("Level", player->transform());
    label->transform()->SetLocalPosition({0.5f, 3, 0});
    label->AddComponent<UILockAtOnlyZ>();
    Frames(2);

    const glm::vec3 c = cam->transform()->position();
    for (const Engine::Transform* t : {bar->transform(), label->transform()}) {
        SCOPED_TRACE(t->gameObject()->name());
        // The aim has the object's own x, so the turn is about the x axis alone. The bar at (3,
        // 2.5, 4) faces along (0, 17.16, -16.77).
        ExpectFacing(*t, {t->position().x, c.y, c.z});
        EXPECT_NEAR(t->forward().x, 0, 1e-5f); // no turn about y: it stays level with the arena
    }

    // Moving sideways keeps the same tilt; a bar told not to follow stays as it is.
    bar->folowCamera = false;
    const glm::quat before = bar->transform()->rotation();
    // The step also brings z from 4 to 1, so the label needs a new tilt, while the bar has to keep
    // its old one. Moving the parent does not turn its children, so a changed bar rotation could
    // come just from the bar itself.
    player->transform()->SetPosition({-6, 0, 1});
    Frames(1);
    EXPECT_LT(Angle(bar->transform()->rotation(), before), 1e-3f);
    ExpectFacing(*label->transform(), {label->transform()->position().x, c.y, c.z});
}

TEST_F(FeedbackTest, LookAtCameraCopiesTheCameraTurnMinusTheParents) {
    const struct {
        glm::vec3 camera, parent;
    } cases[] = {
        {{55, 0, 0}, {0, 0, 0}},
        {{55, 0, 0}, {0, 30, 0}},
        {{40, 20, 0}, {0, 90, 0}},
        {{55, 0, 0}, {10, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.camera.y) + " / " + std::to_string(c.parent.x) + "," +
                     std::to_string(c.parent.y));
        // A fresh runtime leaves one main camera for each case; those of earlier cases would
        // compete with it.
        runtime_.reset();
        StartRuntime();
        Engine::Camera* cam = MakeCamera({0, 10, -8}, c.camera);
        auto* parent = Engine::GameObject::Create("Enemy");
        parent->transform()->SetLocalEulerAngles(c.parent);
        auto* label = Engine::GameObject::Create("Label", parent->transform());
        label->AddComponent<UILookAtCamera>();
        Frames(2);
        // The angles are subtracted axis by axis, which is not the same as combining the inverse
        // rotations: (40, 20, 0) minus (0, 90, 0) gives (40, -70, 0). The result is a local
        // rotation, as the parent's turn is applied on top of it.
        const glm::vec3 want = cam->transform()->eulerAngles() - parent->transform()->localEulerAngles();
        EXPECT_LT(Angle(label->transform()->localRotation(), Engine::Transform::EulerToQuat(want)), 1e-2f);
    }
}

// Unlike the bars, the damage label faces the camera's actual position, sideways offset included.
TEST_F(FeedbackTest, DamageLabelFacesTheCamera) {
    Engine::Camera* cam = MakeCamera();
    UITextDamage* label = Spawn<UITextDamage>("UI/Feedback/TextDamage");
    ASSERT_NE(label, nullptr);
    label->ShowDamageNormal(12, {4, 1, 2});
    Frames(2);
    ExpectFacing(*label->transform(), cam->transform()->position());
}

// No camera is made here. The 45° turn about y is one that the tilting components would remove, so
// any attempt to face something would show. The bar keeps the template's folowCamera, which is on.
TEST_F(FeedbackTest, WithoutACameraBillboardsLeaveTheirRotationAlone) {
    auto* go = Engine::GameObject::Create("Label");
    go->transform()->SetEulerAngles({0, 45, 0});
    go->AddComponent<UILookAtCamera>();
    go->AddComponent<UILockAtOnlyZ>();
    UIHPBar* bar = Spawn<UIHPBar>("UI/Feedback/HPBar");
    ASSERT_NE(bar, nullptr);
    bar->transform()->SetEulerAngles({0, 45, 0});
    Frames(2);
    const glm::quat want = Engine::Transform::EulerToQuat({0, 45, 0});
    EXPECT_LT(Angle(go->transform()->rotation(), want), 1e-3f);
    EXPECT_LT(Angle(bar->transform()->rotation(), want), 1e-3f);
}

} // namespace
} // namespace Dino
