// What tweens write: each kind reaching its end value exactly, delays, start values, easing,
// loops, and time handed on across delay and loop boundaries.

#include "TweenTestSupport.h"

#include <glm/gtx/quaternion.hpp>

#include <string>
#include <vector>

using namespace Engine;
using TweenTest::FakeImage;
using TweenTest::VecNear;
using TweenTest::X;

namespace {

// Steps tweens through time and compares what they write with values worked out by hand. Tests
// start a tween, let Frames(n) advance the clock by n frames of 0.1 s, then read the position,
// scale, rotation or alpha back; the last test gives the runtime long frames directly instead. In
// a 1 s move from 0 to 10 a linear tween covers 1 unit per frame, so the expected x follows from
// the frame count. Where the end value has to be hit exactly, the comparison has no tolerance.
class TweenMotion : public TweenTest::TweenFixture {};

} // namespace

TEST_F(TweenMotion, VectorKindsLandOnTheirTargetAtTheLastFrame) {
    struct Case {
        const char* name;
        TweenHandle (*start)(Ref<Transform>, const glm::vec3&, float);
        glm::vec3 (*read)(const Transform*);
        // Midpoint between start and `to` in the space that `read` uses. For Move the world start
        // in x is 10 + 2 * 2.2 = 14.4, so halfway to 0.7 is 7.55; for MoveLocal it is (2.2 + 0.7)
        // / 2 = 1.45.
        glm::vec3 halfway;
        float endTolerance; // world positions pass through the parent's matrix
    };
    const Case cases[] = {
        {"Move", Tween::Move, [](const Transform* t) { return t->position(); }, {7.55f, 3.75f, 4.35f}, 1e-5f},
        {"MoveLocal", Tween::MoveLocal, [](const Transform* t) { return t->localPosition(); }, {1.45f, 2.1f, 2.35f}, 0},
        {"Scale", Tween::Scale, [](const Transform* t) { return t->localScale(); }, {1.45f, 2.1f, 2.35f}, 0},
    };
    // Ends for which start + (end - start) * 1 misses the end by a rounding error.
    const glm::vec3 start{2.2f, 3.3f, 4.0f};
    const glm::vec3 to{0.7f, 0.9f, 0.7f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scaled, offset parent makes world and local values differ.
        Transform* parent = NewTransform("Parent");
        parent->SetLocalPosition({10, 0, 0});
        parent->SetLocalScale({2, 2, 2});
        Transform* t = NewTransform("Child", parent);
        t->SetLocalPosition(start);
        t->SetLocalScale(start);

        TweenHandle h = c.start(t, to, 1.0f);
        ASSERT_GT(h.id(), 0);
        Frames(5);
        EXPECT_TRUE(VecNear(c.read(t), c.halfway));
        // Nine of the ten frames: the tween must still be active and clearly short of `to`, or
        // landing a frame early would go unnoticed.
        Frames(4);
        EXPECT_TRUE(h.IsActive());
        EXPECT_FALSE(VecNear(c.read(t), to, 1e-3f));
        Frames(1);
        EXPECT_FALSE(h.IsActive());
        EXPECT_TRUE(VecNear(c.read(t), to, c.endTolerance));
        Destroy(parent->gameObject());
        Frames(1);
    }
}

TEST_F(TweenMotion, RotateTurnsAlongTheShortestArcToItsTarget) {
    struct Case {
        const char* name;
        glm::quat to;
        // Picks the Rotate overload under test, and with it whether `euler` or `to` holds the
        // target.
        bool asEuler;
        glm::vec3 euler;
        // Angle from the unrotated start after half the time. A turn of 270 degrees is 90 the
        // other way round, so the short way shows 45 here and the long way would show 135.
        float halfwayDegrees;
    };
    const Case cases[] = {
        {"euler 90 about y", {}, true, {0, 90, 0}, 45},
        {"euler 270 about y goes the short way", {}, true, {0, 270, 0}, 45},
        {"quaternion 60 about x", glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)), false, {}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = NewTransform();
        const glm::quat target = glm::normalize(c.asEuler ? Transform::EulerToQuat(c.euler) : c.to);
        if (c.asEuler)
            Tween::Rotate(t, c.euler, 1.0f);
        else
            Tween::Rotate(t, c.to, 1.0f);

        Frames(5);
        EXPECT_NEAR(glm::degrees(glm::angle(t->localRotation())), c.halfwayDegrees, 1e-2f);
        Frames(5);
        // A quaternion and its negative are the same rotation and the short way may end on either,
        // so the sign of the dot product is dropped.
        EXPECT_NEAR(std::abs(glm::dot(t->localRotation(), target)), 1.0f, 1e-6f);
    }
}

TEST_F(TweenMotion, AlphaFadesAComponentImplementingTheInterface) {
    auto* image = GameObject::Create("Image")->AddComponent<FakeImage>();
    image->alpha = 0.8f;
    int completed = 0;
    Tween::Alpha(image, 0.0f, 0.4f).OnComplete([&] { ++completed; });
    // The fade lasts four frames, so the first one takes a quarter off 0.8 and leaves 0.6.
    Frames(1);
    EXPECT_NEAR(image->alpha, 0.6f, 1e-6f); // from the value it had when the tween started
    Frames(3);
    EXPECT_EQ(image->alpha, 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenMotion, ValueTweensHandTheirValueToTheCallback) {
    std::vector<float> floats;
    Tween::Value(0.0f, 10.0f, 0.4f, [&](float v) { floats.push_back(v); });
    std::vector<glm::vec3> vectors;
    Tween::Value(glm::vec3(0), glm::vec3(2, 4, -6), 0.2f, [&](const glm::vec3& v) { vectors.push_back(v); });
    // Runs two frames past the end of the float tween and four past the vector one, so a late
    // callback would show as an extra entry.
    Frames(6);

    ASSERT_EQ(floats.size(), 4u); // once per frame, none after the end
    EXPECT_NEAR(floats[0], 2.5f, 1e-5f);
    EXPECT_NEAR(floats[2], 7.5f, 1e-5f);
    EXPECT_EQ(floats[3], 10.0f);
    ASSERT_EQ(vectors.size(), 2u);
    EXPECT_TRUE(VecNear(vectors[0], {1, 2, -3}));
    EXPECT_EQ(vectors[1], glm::vec3(2, 4, -6));
}

TEST_F(TweenMotion, DelayPostponesTheStartAndHandsOnItsLeftover) {
    struct Case {
        float delay;
        int frames;
        float expectedX; // Move 0 → 10 over 1 s
    };
    // Frames times 0.1 s minus the delay is the time the tween has run: 8 frames with a delay of
    // 0.3 s give 0.5 s, so x is 5. With 3 frames the delay ends exactly on the frame boundary,
    // nothing is left over and x is still 0.
    const Case cases[] = {
        {0.3f, 2, 0},   {0.3f, 3, 0},     {0.3f, 8, 5},
        {0.3f, 13, 10}, {0.25f, 3, 0.5f}, // 0.05 s of the third frame already belongs to the tween
        {0.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + ", frames " + std::to_string(c.frames));
        Transform* t = NewTransform();
        Tween::MoveLocal(t, {10, 0, 0}, 1.0f).SetDelay(c.delay);
        Frames(c.frames);
        EXPECT_NEAR(X(t), c.expectedX, 1e-4f);
        // Some cases stop before their tween ends; cancelling by target keeps it from running on
        // through the cases that follow.
        Tween::Cancel(t);
    }
}

TEST_F(TweenMotion, StartValueIsReadWhenTheDelayEnds) {
    Transform* t = NewTransform();
    Tween::MoveLocal(t, {10, 0, 0}, 1.0f).SetDelay(0.3f);
    Frames(2);
    t->SetLocalPosition({4, 0, 0}); // something else moved it while the tween waited
    // One frame uses up the delay and five play half the tween: 4 + (10 - 4) * 0.5 = 7. A start
    // value read at creation would give 5.
    Frames(1 + 5);
    EXPECT_NEAR(X(t), 7.0f, 1e-4f);
}

TEST_F(TweenMotion, SetFromReplacesTheStartValue) {
    Transform* t = NewTransform();
    auto* image = t->gameObject()->AddComponent<FakeImage>();
    TweenHandle move = Tween::MoveLocal(t, {10, 0, 0}, 1.0f).SetDelay(0.2f).SetFrom(glm::vec3(-10, 0, 0));
    Tween::Alpha(image, 1.0f, 1.0f).SetFrom(0.0f).SetFrom(glm::vec3(5)); // the vec3 does not fit: ignored
    Frames(1);
    EXPECT_EQ(X(t), 0.0f);
    Frames(1);
    EXPECT_EQ(X(t), -10.0f); // applied when the delay ends, not before
    EXPECT_NEAR(image->alpha, 0.2f, 1e-5f);
    move.SetFrom(glm::vec3(100, 0, 0)); // started already: ignored
    Frames(5);
    // Halfway from -10 to 10. Had the late SetFrom counted, x would be 55.
    EXPECT_NEAR(X(t), 0.0f, 1e-4f);
}

TEST_F(TweenMotion, EaseShapesTheProgress) {
    Transform* t = NewTransform();
    Tween::MoveLocal(t, {10, 0, 0}, 1.0f).SetEase(Ease::InQuad);
    Frames(5);
    // InQuad squares the progress: 0.5 * 0.5 = 0.25 of the way to 10.
    EXPECT_NEAR(X(t), 2.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(X(t), 10.0f);
}

TEST_F(TweenMotion, FiniteLoopsFollowTheirPatternAndCompleteOnce) {
    struct Sample {
        // Counted from the start of the case, not from the previous sample.
        int frame;
        float x;
        int completed;
    };
    struct Case {
        const char* name;
        bool pingPong;
        int count;
        std::vector<Sample> samples; // MoveLocal 0 → 10, 0.5 s per leg, in frame order
    };
    // A ping-pong count covers a forward and a backward leg, so 2 means four legs of five frames,
    // ending at frame 20 back at 0. Frame 8 is 0.3 s into a backward leg: 10 - 6 = 4. A repeat
    // count covers one leg, so 3 ends at frame 15, at 10. Samples after the end check that nothing
    // moves or completes again.
    const Case cases[] = {
        {"ping-pong twice",
         true,
         2,
         {{3, 6, 0}, {5, 10, 0}, {8, 4, 0}, {10, 0, 0}, {15, 10, 0}, {19, 2, 0}, {20, 0, 1}, {25, 0, 1}}},
        // At a leg boundary the next repetition has begun, at its start value.
        {"repeat three times", false, 3, {{3, 6, 0}, {5, 0, 0}, {8, 6, 0}, {14, 8, 0}, {15, 10, 1}, {20, 10, 1}}},
        {"count 0 plays once", false, 0, {{5, 10, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = NewTransform();
        int completed = 0;
        TweenHandle h = Tween::MoveLocal(t, {10, 0, 0}, 0.5f).OnComplete([&] { ++completed; });
        if (c.pingPong)
            h.SetLoopPingPong(c.count);
        else
            h.SetLoopRepeat(c.count);
        int frame = 0;
        for (const Sample& s : c.samples) {
            Frames(s.frame - frame);
            frame = s.frame;
            EXPECT_NEAR(X(t), s.x, 1e-4f) << "frame " << s.frame;
            EXPECT_EQ(completed, s.completed) << "frame " << s.frame;
        }
    }
}

TEST_F(TweenMotion, EndlessLoopsKeepGoingWithoutDrift) {
    struct Case {
        const char* name;
        bool pingPong;
        float xAfter1008Frames; // 100.8 s of 0.5 s legs: 0.3 s into leg 202, a backward one
    };
    const Case cases[] = {{"ping-pong", true, 4}, {"repeat", false, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = NewTransform();
        bool completed = false;
        TweenHandle h = Tween::MoveLocal(t, {10, 0, 0}, 0.5f).OnComplete([&] { completed = true; });
        if (c.pingPong)
            h.SetLoopPingPong(-1);
        else
            h.SetLoopRepeat(-1);
        Frames(1008);
        EXPECT_TRUE(h.IsActive());
        EXPECT_FALSE(completed);
        // x moves 20 units per second, so this tolerance leaves room for only 0.05 ms of error in
        // the time after 1008 frames.
        EXPECT_NEAR(X(t), c.xAfter1008Frames, 1e-3f);
        // An endless tween does not stop by itself; without this it would run on into the next
        // case, its callback still referring to this case's `completed`.
        h.Cancel();
    }
}

TEST_F(TweenMotion, ALongFrameCarriesTimeAcrossLegs) {
    Transform* t = NewTransform();
    int completed = 0;
    Tween::MoveLocal(t, {10, 0, 0}, 0.5f).SetDelay(0.2f).SetLoopPingPong(2).OnComplete([&] { ++completed; });
    runtime().Frame(1.5f); // 0.2 delay, a forward and a backward leg, 0.3 s into the next forward leg
    EXPECT_NEAR(X(t), 6.0f, 1e-4f);
    // Only 0.7 s is left to play, so this frame crosses the rest of the third leg, the whole
    // fourth and the end. The last leg runs backward, hence 0.
    runtime().Frame(5.0f);
    EXPECT_EQ(X(t), 0.0f);
    EXPECT_EQ(completed, 1);
}
