// Running tweens must not allocate per frame. This file replaces the global allocation
// functions for the whole test binary (CountingAllocator.h); they count only while a
// measurement is open.

#include "TweenTestSupport.h"
#include "tests/support/CountingAllocator.h"

using namespace Engine;
using TestSupport::Allocations;

namespace {

class TweenAllocation : public TweenTest::TweenFixture {};

} // namespace

TEST_F(TweenAllocation, SteadyFramesDoNotAllocate) {
    // Hooks around the tween pass, registered before and after the tweener's own, measure
    // the pass alone: the rest of the frame is not this module's business.
    runtime().AddPhaseHook(FramePhase::Tweens, [] { Allocations::counting = true; });
    Transform* t = NewTransform();
    auto* image = t->gameObject()->AddComponent<TweenTest::FakeImage>();
    float value = 0;
    int calls = 0;
    Tween::Move(t, {1, 2, 3}, 0.5f).SetLoopPingPong(-1).SetEase(Ease::OutBack).OnUpdate([&](float p) { value += p; });
    Tween::Rotate(t, glm::vec3(0, 90, 0), 0.7f).SetLoopRepeat(-1);
    Tween::Scale(t, {2, 2, 2}, 3.0f).SetDelay(1.0f);
    Tween::Alpha(image, 0.0f, 0.3f).SetLoopRepeat(-1).SetIgnoreTimeScale();
    Tween::Value(glm::vec3(0), glm::vec3(1), 0.4f, [&](const glm::vec3& v) { value += v.x; }).SetLoopPingPong(-1);
    Tween::DelayedCall(0.2f, [&] { ++calls; }).SetLoopRepeat(-1);
    Tween::DelayedCall(1.5f, [&] { ++calls; }); // completes and is removed while measuring
    runtime().AddPhaseHook(FramePhase::Tweens, [] { Allocations::counting = false; });

    Frames(2); // lets lists reach their size
    Allocations::count = 0;
    Frames(40);
    EXPECT_EQ(Allocations::count, 0);
    EXPECT_GT(calls, 10); // the measured frames really ran the tweens
}
