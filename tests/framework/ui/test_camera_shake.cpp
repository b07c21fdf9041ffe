/*
 * Drives a camera shake component frame by frame and checks the offset it adds to the camera's
 * resting place. Tests create the camera through one helper, start a shake, step frames and
 * compare the position with the rest, expecting bounded movement during the shake and an exact
 * return afterwards. They also cover what may interrupt, repeat or refuse a shake: a second call,
 * looping, deactivation, a stopped time scale and unusable durations. The last test puts the
 * camera under a moving, turned parent, where the rest is a local position and the shake runs
 * along world axes.
 */
#include "framework/ui/ZuCameraShake.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ZuSdk {
namespace {

// Non-zero on every axis, so a shake that ended at the origin instead of the starting position
// would fail.
const glm::vec3 kRest{1, 20, -12};

class CameraShakeTest : public EngineTest::EngineFixture {
protected:
    // Places the object before the component is added, then runs one frame so the component is
    // past its first frame when a test calls ShakeCamera.
    ZuCameraShake* MakeShake(Engine::Transform* parent = nullptr, glm::vec3 at = kRest) {
        auto* go = Engine::GameObject::Create("Main Camera", parent);
        go->transform()->SetLocalPosition(at);
        shake_ = go->AddComponent<ZuCameraShake>();
        Frames(1);
        return shake_;
    }

    // Measured from kRest, so it suits cameras made with the default position; the rig test works
    // out its own offset.
    glm::vec3 Offset() const { return shake_->transform()->localPosition() - kRest; }

    ZuCameraShake* shake_ = nullptr;
};

TEST_F(CameraShakeTest, DamperKeepsFullStrengthForThreeQuartersThenFadesToNothing) {
    const struct {
        float progress, damper;
    } cases[] = {{0, 1}, {0.5f, 1}, {0.75f, 1}, {0.8f, 0.8f}, {0.875f, 0.5f}, {1, 0}, {1.3f, 0}, {-1, 1}};
    for (const auto& c : cases) EXPECT_NEAR(ZuCameraShake::Damper(c.progress), c.damper, 1e-5f) << c.progress;
}

TEST_F(CameraShakeTest, AShakeStaysWithinItsStrengthAndEndsExactlyAtRest) {
    MakeShake();
    shake_->ShakeCamera(0.5f, 1);
    EXPECT_TRUE(shake_->isRunning);
    float largest = 0;
    for (int frame = 1; frame <= 9; ++frame) {
        const glm::vec3 off = Offset();
        // The duration is 1, so frame * kDt is directly the progress. The strength limits x and y
        // separately, not the length of the offset.
        const float bound = 0.5f * ZuCameraShake::Damper(frame * kDt) + 1e-5f;
        EXPECT_LE(std::abs(off.x), bound) << frame;
        EXPECT_LE(std::abs(off.y), bound) << frame;
        EXPECT_EQ(off.z, 0) << frame;
        largest = std::max({largest, std::abs(off.x), std::abs(off.y)});
        Frames(1);
    }
    EXPECT_GT(largest, 0.1f); // it did shake
    Frames(2);
    EXPECT_FALSE(shake_->isRunning);
    EXPECT_EQ(shake_->transform()->localPosition(), kRest);
    Frames(5);
    EXPECT_EQ(shake_->transform()->localPosition(), kRest);
}

TEST_F(CameraShakeTest, ASecondShakeDuringAShakeIsIgnored) {
    MakeShake();
    shake_->ShakeCamera(0.5f, 1);
    Frames(3);
    shake_->ShakeCamera(3, 5);
    EXPECT_EQ(shake_->curMagnitude, 0.5f);
    EXPECT_EQ(shake_->curDuration, 1);
    for (int i = 0; i < 4; ++i) {
        // Each axis may reach 0.5, so the planar length may reach 0.5 * sqrt(2), about 0.707. The
        // refused magnitude of 3 could exceed that.
        EXPECT_LE(glm::length(glm::vec2(Offset())), 0.5f * std::sqrt(2.0f) + 1e-5f);
        Frames(1);
    }
    Frames(6);
    EXPECT_FALSE(shake_->isRunning);
    shake_->ShakeCamera(); // the fields' own magnitude and duration
    EXPECT_TRUE(shake_->isRunning);
    EXPECT_EQ(shake_->curMagnitude, shake_->magnitude);
    EXPECT_EQ(shake_->curDuration, shake_->shakeDuration);
}

TEST_F(CameraShakeTest, ALoopingShakeRestartsAroundTheSameRest) {
    MakeShake();
    shake_->isLoop = true;
    shake_->ShakeCamera(0.3f, 0.5f);
    // Four rounds of seven frames outlast several shakes of 0.5 s. If a restart took the shaken
    // position as its new rest, the offset would drift past the bound.
    for (int pass = 0; pass < 4; ++pass) {
        Frames(7);
        EXPECT_TRUE(shake_->isRunning) << pass;
        EXPECT_LE(glm::length(glm::vec2(Offset())), 0.3f * std::sqrt(2.0f) + 1e-5f) << pass;
    }
    shake_->isLoop = false;
    Frames(7);
    EXPECT_FALSE(shake_->isRunning);
    EXPECT_EQ(shake_->transform()->localPosition(), kRest);
}

TEST_F(CameraShakeTest, AutoPlayShakesOnTheFirstFrameAndPausedTimeDoesNotStopIt) {
    auto* go = Engine::GameObject::Create("Main Camera");
    go->transform()->SetPosition(kRest);
    shake_ = go->AddComponent<ZuCameraShake>();
    // Set before the first frame, in which the automatic shake starts with these values.
    shake_->isAutoPlay = true;
    shake_->magnitude = 0.2f;
    shake_->shakeDuration = 0.6f;
    Engine::Time::SetTimeScale(0);
    Frames(1);
    EXPECT_TRUE(shake_->isRunning);
    EXPECT_EQ(shake_->curDuration, 0.6f);
    Frames(7);
    EXPECT_FALSE(shake_->isRunning);
    EXPECT_EQ(go->transform()->position(), kRest);
}

TEST_F(CameraShakeTest, AShakeWithoutDurationIsIgnoredEvenWhenLooping) {
    MakeShake();
    shake_->isLoop = true;
    // NaN fails every ordered comparison, so a plain "duration <= 0" check would let it through.
    for (float duration : {0.0f, -1.0f, std::nanf("")}) {
        shake_->ShakeCamera(1, duration);
        EXPECT_FALSE(shake_->isRunning) << duration;
        Frames(1);
        EXPECT_EQ(shake_->transform()->localPosition(), kRest);
    }
}

TEST_F(CameraShakeTest, DeactivationPutsTheCameraBackAndTheNextShakeIsHeard) {
    MakeShake();
    shake_->ShakeCamera(1, 2);
    Frames(3);
    // Both effects are expected at once, with no frame in between. If isRunning stayed set, the
    // next ShakeCamera would be ignored as a second shake.
    shake_->gameObject()->SetActive(false);
    EXPECT_FALSE(shake_->isRunning);
    EXPECT_EQ(shake_->transform()->localPosition(), kRest);
    shake_->gameObject()->SetActive(true);
    shake_->ShakeCamera(1, 0.3f);
    EXPECT_TRUE(shake_->isRunning);
    Frames(5);
    EXPECT_FALSE(shake_->isRunning);
    EXPECT_EQ(shake_->transform()->localPosition(), kRest);
}

TEST_F(CameraShakeTest, OnAMovingRigTheCameraShakesAlongTheWorldAxesAndFollowsTheRig) {
    auto* rig = Engine::GameObject::Create("Rig");
    rig->transform()->SetEulerAngles({0, 90, 0}); // the rig's local x is the world's -z
    const glm::vec3 local{0, 3, -4};
    MakeShake(rig->transform(), local);
    shake_->ShakeCamera(0.5f, 1);
    for (int frame = 0; frame < 5; ++frame) {
        rig->transform()->SetPosition({frame * 2.0f, 0, frame * 1.0f});
        Frames(1);
        // The rest moves with the rig, so the offset is taken from where the rig now puts the
        // local position. A shake along the local axes would show up in world z because of the 90
        // degree turn.
        const glm::vec3 off = shake_->transform()->position() - rig->transform()->TransformPoint(local);
        EXPECT_NEAR(off.z, 0, 1e-4f) << frame; // world x/y only
        EXPECT_LE(std::abs(off.x), 0.5f + 1e-4f) << frame;
        EXPECT_LE(std::abs(off.y), 0.5f + 1e-4f) << frame;
    }
    Frames(7);
    EXPECT_FALSE(shake_->isRunning);
    EXPECT_EQ(shake_->transform()->localPosition(), local);
    EXPECT_NEAR(glm::distance(shake_->transform()->position(), rig->transform()->TransformPoint(local)), 0, 1e-5f);
}

} // namespace
} // namespace ZuSdk
