// The camera rig: rigid and speed-limited following, and the zoom sequence over queued targets.

#include "game/play/CameraFollow.h"
#include "game/play/GamePlayTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "support/EngineFixture.h"
#include "support/ExpectVec.h"

#include <functional>
#include <string>
#include <vector>

using namespace Dino;
using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using EngineTest::ExpectNear;

namespace {

// Holds a rig that follows `main`. cam is a child of the rig and moves with it, while camui stands
// apart and shares just the zoom size. The pointers belong to the current runtime, so a test that
// restarts the runtime must call Build again before using them.
class CameraFollowTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Build();
    }
    // The rig, its two cameras and the main target, in the current runtime.
    void Build() {
        main = GameObject::Create("Player")->transform();
        rig = GameObject::Create("Rig");
        follow = rig->AddComponent<CameraFollow>();
        cam = GameObject::Create("Cam", rig->transform())->AddComponent<Engine::Camera>();
        camui = GameObject::Create("UICam")->AddComponent<Engine::Camera>();
        // Both cameras start at the normal size, so a later change of size can come from the zoom
        // sequence alone.
        cam->orthographicSize = camui->orthographicSize = follow->normalSize;
        follow->cam = cam;
        follow->camui = camui;
        // Just transTarget is set here; the component takes mainTarget from it during the first
        // frame.
        follow->transTarget = main;
        follow->distance = kDistance;
    }

    Transform* Target(const std::string& name, glm::vec3 pos) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetPosition(pos);
        return t;
    }
    glm::vec3 RigPos() const { return rig->transform()->position(); }
    // Runs frames until `done` holds; false when it does not within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 400) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default limit of 400 frames is 40 s of game time.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    static constexpr glm::vec3 kDistance{0, 10, -6};
    Transform* main = nullptr;
    GameObject* rig = nullptr;
    CameraFollow* follow = nullptr;
    Engine::Camera* cam = nullptr;
    Engine::Camera* camui = nullptr;
};

} // namespace

// speedFollowCamera is left at its default, which means rigid following: one frame puts the rig on
// target + kDistance however far the target jumped.
TEST_F(CameraFollowTest, RigidFollowSitsOnTheGoalEveryFrameAndTakesTheMainTarget) {
    main->SetPosition({3, 0, 4});
    Frames(1);
    EXPECT_EQ(follow->mainTarget, Ref<Transform>(main));
    ExpectNear(RigPos(), glm::vec3(3, 0, 4) + kDistance);
    main->SetPosition({-7, 0, 12});
    Frames(1);
    ExpectNear(RigPos(), glm::vec3(-7, 0, 12) + kDistance);
}

// A step is speed times frame time, cut off at the goal. Speed 5 gives 0.5 units a frame, so three
// frames give 1.5; twenty would give 10 but stop at 4, and speed 100 would step 10 units and also
// stops at 4.
TEST_F(CameraFollowTest, SpeedLimitedFollowStepsStraightTowardsTheGoalWithoutOvershoot) {
    struct Case {
        const char* name;
        float speed;
        int frames;
        float expectedTravel; // along the way from the start to a goal 4 units away
    };
    // Frames of 0.1 s.
    const std::vector<Case> cases = {
        {"one step", 5, 1, 0.5f},
        {"three steps", 5, 3, 1.5f},
        {"arrives and stays", 5, 20, 4.0f},
        {"one long step lands on the goal", 100, 1, 4.0f},
    };
    Frames(1); // on the goal of the main target at the origin
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Speed 0 means rigid following, so this frame puts the rig back on the goal of the origin
        // and each case starts from the same place.
        follow->speedFollowCamera = 0;
        main->SetPosition({0, 0, 0});
        Frames(1);
        follow->speedFollowCamera = c.speed;
        main->SetPosition({4, 0, 0});
        Frames(c.frames);
        ExpectNear(RigPos(), kDistance + glm::vec3(c.expectedTravel, 0, 0));
    }
}

TEST_F(CameraFollowTest, NoTargetLeavesTheRigWhereItIs) {
    rig->transform()->SetPosition({1, 2, 3});
    follow->transTarget = nullptr;
    Frames(3);
    ExpectNear(RigPos(), {1, 2, 3});
}

// allowZoom is off by default. A refused request must not stay in the queue either, or it would
// start as soon as zooming was allowed.
TEST_F(CameraFollowTest, ZoomRequestsAreIgnoredUnlessAllowed) {
    Transform* a = Target("A", {20, 0, 0});
    Frames(1);
    follow->ZoomInToTarget({a}, 1);
    EXPECT_TRUE(follow->zoomConfigs.empty());
    EXPECT_FALSE(follow->IsZooming());
    Frames(10);
    EXPECT_EQ(follow->transTarget, Ref<Transform>(main));
    EXPECT_FLOAT_EQ(cam->orthographicSize, follow->normalSize);
}

// Runs the whole path: both requests are queued, each target in turn becomes transTarget, the rig
// travels there, the sizes change, the delay passes, and at the end the main target and rigid
// following return.
TEST_F(CameraFollowTest, ZoomSequenceVisitsEachTargetWaitsThereAndReturnsToTheMainTarget) {
    follow->allowZoom = true;
    Transform* a = Target("A", {20, 0, 0});
    Transform* b = Target("B", {0, 0, 30});
    Frames(1);
    follow->ZoomInToTarget({a}, 1.0f);
    follow->ZoomOutToTarget({b}, 0.5f);
    // Requests start the sequence at once, but the queue is not consumed before the next frame, so
    // both steps are still in it.
    ASSERT_EQ(follow->zoomConfigs.size(), 2u);
    EXPECT_TRUE(follow->IsZooming());

    // A: zoomed in; the move takes timeMoveCamera (20 units in 0.5 s = 40 units/s).
    ASSERT_TRUE(RunUntil([&] { return follow->transTarget == Ref<Transform>(a); }));
    EXPECT_FLOAT_EQ(follow->speedFollowCamera, 40);
    ASSERT_TRUE(RunUntil([&] { return glm::length(RigPos() - (a->position() + kDistance)) <= 1e-4f; }));
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, follow->zoomInSize);
    EXPECT_FLOAT_EQ(camui->orthographicSize, follow->zoomInSize);
    // It stays on A for its delay before heading to B.
    Frames(8);
    // Nine frames have passed since the arrival, 0.9 s of the 1 s delay, so A must still be the
    // target. The limit of 20 frames in the next wait bounds how late the change to B may come.
    EXPECT_EQ(follow->transTarget, Ref<Transform>(a));

    ASSERT_TRUE(RunUntil([&] { return follow->transTarget == Ref<Transform>(b); }, 20));
    ASSERT_TRUE(RunUntil([&] { return glm::length(RigPos() - (b->position() + kDistance)) <= 1e-4f; }));
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, follow->zoomOutSize);
    EXPECT_FLOAT_EQ(camui->orthographicSize, follow->zoomOutSize);
    // With the frame above this makes four since the arrival, 0.4 s of B's 0.5 s delay.
    Frames(3);
    EXPECT_EQ(follow->transTarget, Ref<Transform>(b));

    ASSERT_TRUE(RunUntil([&] { return !follow->IsZooming(); }));
    EXPECT_EQ(follow->transTarget, Ref<Transform>(main));
    // Back at speed 0 the rig follows rigidly again. A speed left over from the return would make
    // it lag behind a moving player.
    EXPECT_FLOAT_EQ(follow->speedFollowCamera, 0);
    Frames(10);
    ExpectNear(RigPos(), main->position() + kDistance);
    EXPECT_FLOAT_EQ(cam->orthographicSize, follow->normalSize);
    EXPECT_FLOAT_EQ(camui->orthographicSize, follow->normalSize);
}

// The distance is measured from the rig to its new goal and divided by timeMoveCamera: 20 / 0.5 =
// 40 and 5 / 0.5 = 10, while 2 / 0.5 = 4 and 20 / 4 = 5 are both raised to 10.
TEST_F(CameraFollowTest, MoveSpeedIsDistanceOverMoveTimeButNeverBelowTenUnitsPerSecond) {
    struct Case {
        const char* name;
        float targetX, timeMove;
        float expectedSpeed;
    };
    const std::vector<Case> cases = {
        {"far target", 20, 0.5f, 40},
        {"exactly the floor", 5, 0.5f, 10},
        {"near target is raised to the floor", 2, 0.5f, 10},
        {"slow move time is raised too", 20, 4, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case keeps a running sequence or a moved rig out of the next one.
        // It invalidates all the fixture's pointers, which is why Build follows.
        runtime_.reset();
        StartRuntime();
        Build();
        follow->allowZoom = true;
        follow->timeMoveCamera = c.timeMove;
        Transform* t = Target("T", {c.targetX, 0, 0});
        // Lets the rig settle on the goal of the main target at the origin, so that targetX is the
        // exact distance of the move.
        Frames(1);
        follow->ZoomInToTarget({t}, 0);
        ASSERT_TRUE(RunUntil([&] { return follow->transTarget == Ref<Transform>(t); }));
        EXPECT_FLOAT_EQ(follow->speedFollowCamera, c.expectedSpeed);
    }
}

TEST_F(CameraFollowTest, StepsQueuedDuringTheReturnRestartTheSequence) {
    follow->allowZoom = true;
    Transform* a = Target("A", {20, 0, 0});
    Transform* b = Target("B", {-20, 0, 0});
    Frames(1);
    follow->ZoomInToTarget({a}, 0);
    // The main target is also followed before the sequence sets out, so the empty queue is checked
    // too. Together they mark the way back, during which IsZooming still holds.
    ASSERT_TRUE(RunUntil([&] { return follow->zoomConfigs.empty() && follow->transTarget == Ref<Transform>(main); }));
    ASSERT_TRUE(follow->IsZooming());
    // Queued while the rig is returning: B must still be visited, and the sequence must end on the
    // main target as usual.
    follow->ZoomOutToTarget({b}, 0);
    ASSERT_TRUE(RunUntil([&] { return follow->transTarget == Ref<Transform>(b); }));
    ASSERT_TRUE(RunUntil([&] { return !follow->IsZooming(); }));
    EXPECT_EQ(follow->transTarget, Ref<Transform>(main));
}

// The target goes away right after it was chosen, before the rig can have covered the 40 units.
// Waiting for an arrival at a target that no longer exists would keep the sequence running for
// ever.
TEST_F(CameraFollowTest, ATargetDestroyedOnTheWayDoesNotStallTheSequence) {
    follow->allowZoom = true;
    Transform* a = Target("A", {40, 0, 0});
    Frames(1);
    follow->ZoomInToTarget({a}, 5);
    ASSERT_TRUE(RunUntil([&] { return follow->transTarget == Ref<Transform>(a); }));
    Engine::Destroy(a->gameObject());
    // 100 frames are 10 s, enough even if the step's 5 s delay is still waited out.
    ASSERT_TRUE(RunUntil([&] { return !follow->IsZooming(); }, 100));
    EXPECT_EQ(follow->transTarget, Ref<Transform>(main));
}

TEST_F(CameraFollowTest, DeactivatingTheRigEndsTheSequenceAndALaterRequestStartsAnew) {
    follow->allowZoom = true;
    Transform* a = Target("A", {20, 0, 0});
    Frames(1);
    follow->ZoomInToTarget({a}, 5);
    // After 0.2 s the 5 s delay cannot be over, so the rig is switched off in the middle of the
    // sequence.
    Frames(2);
    rig->SetActive(false);
    // Checked without a frame in between: the deactivation itself ends the sequence. Were the flag
    // left set, the request below might be taken as an addition to a sequence that no longer runs.
    EXPECT_FALSE(follow->IsZooming());
    rig->SetActive(true);
    follow->ZoomInToTarget({a}, 0);
    EXPECT_TRUE(follow->IsZooming());
    ASSERT_TRUE(RunUntil([&] { return !follow->IsZooming(); }));
    EXPECT_EQ(follow->transTarget, Ref<Transform>(main));
}

TEST_F(CameraFollowTest, ZoomStepsLoadFromTemplatesAndBadStepsFailWithThePath) {
    RegisterGamePlayTypes();
    // Wraps one zoom step in a rig template whose child "Spot" is there for `trans` to refer to by
    // name.
    const auto node = [](const Engine::Json& step) {
        return Engine::Json{{"name", "Rig"},
                            {"components", {{{"type", "CameraFollow"}, {"zoomConfigs", {step}}}}},
                            {"children", {{{"name", "Spot"}}}}};
    };
    std::string error;
    auto good = Engine::Template::FromJson(node({{"trans", "Spot"}, {"isZoomIn", false}, {"timeDelay", 1.5}}),
                                           "rig.json", error);
    ASSERT_TRUE(good) << error;
    // The step's key is timeDelay; an unknown key such as "delay" fails the load instead of being
    // ignored. The error names the file and the path down to the key, with 0 as the index of the
    // step.
    auto bad = Engine::Template::FromJson(node({{"trans", "Spot"}, {"delay", 1}}), "rig.json", error);
    EXPECT_FALSE(bad);
    EXPECT_NE(error.find("rig.json"), std::string::npos) << error;
    EXPECT_NE(error.find("zoomConfigs/0/delay"), std::string::npos) << error;
    // Emptied so that the text found below comes from the third load and not from the second.
    error.clear();
    auto missing = Engine::Template::FromJson(node({{"trans", "Nowhere"}}), "rig.json", error);
    EXPECT_FALSE(missing);
    EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;
}
