// Controlling tweens: time scale, pause, cancel, destroyed targets, callbacks that change the
// tween list while it runs, delayed calls, failures and runtime replacement.

#include "TweenTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using TweenTest::FakeImage;
using TweenTest::X;

namespace {

class TweenControl : public TweenTest::TweenFixture {};

} // namespace

TEST_F(TweenControl, TimeScaleSlowsOrFreezesScaledTweensOnly) {
    struct Case {
        float scale;
        bool ignoreTimeScale;
        float xAfter10Frames;   // MoveLocal 0 → 10 over 1 s
        int callsAfter10Frames; // DelayedCall after 0.5 s
    };
    // Ten frames of 0.1 s make 1 s of real time, which the scale multiplies. At 0.5 the move has
    // had 0.5 s and stands at 5, and the 0.5 s call has just fired. At 0.25 it has had 0.25 s, so
    // it stands at 2.5 and the call still waits. At 2.0 the move is over after five frames and
    // holds at 10.
    const Case cases[] = {
        {0.0f, false, 0, 0},     {0.0f, true, 10, 1},  {0.5f, false, 5, 1},
        {0.25f, false, 2.5f, 0}, {0.25f, true, 10, 1}, {2.0f, false, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + (c.ignoreTimeScale ? ", unscaled" : ", scaled"));
        Time::SetTimeScale(c.scale);
        Transform* t = NewTransform();
        int completed = 0, calls = 0;
        Tween::MoveLocal(t, {10, 0, 0}, 1.0f).SetIgnoreTimeScale(c.ignoreTimeScale).OnComplete([&] { ++completed; });
        Tween::DelayedCall(0.5f, [&] { ++calls; }).SetIgnoreTimeScale(c.ignoreTimeScale);
        Frames(10);
        EXPECT_NEAR(X(t), c.xAfter10Frames, 1e-4f);
        EXPECT_EQ(completed, c.xAfter10Frames == 10.0f ? 1 : 0);
        EXPECT_EQ(calls, c.callsAfter10Frames);
        // The callbacks refer to this iteration's locals. Tweens that are still unfinished, as at
        // scale 0, must be gone before those locals are.
        Tween::CancelAll();
    }
}

TEST_F(TweenControl, PauseHoldsProgressAndDelayUntilResumed) {
    Transform* t = NewTransform();
    TweenHandle move = Tween::MoveLocal(t, {10, 0, 0}, 1.0f);
    int calls = 0;
    TweenHandle call = Tween::DelayedCall(0.3f, [&] { ++calls; });
    // Two frames bring the move to 2 and use up 0.2 s of the 0.3 s delay.
    Frames(2);
    // One tween is paused through its handle and the other by id, and the two ways are swapped for
    // resuming, so both forms are covered in both directions.
    move.Pause();
    Tween::Pause(call.id());
    // Without the pause these five frames would take the move to 7 and fire the call.
    Frames(5);
    EXPECT_NEAR(X(t), 2.0f, 1e-4f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(move.IsActive());
    EXPECT_TRUE(Tween::IsTweening(t));

    Tween::Resume(move.id());
    call.Resume();
    // A single frame is enough for both: the move goes from 2 to 3, and the call needs only the
    // 0.1 s it had left. A delay restarted by the resume would need three.
    Frames(1);
    EXPECT_NEAR(X(t), 3.0f, 1e-4f);
    EXPECT_EQ(calls, 1);
    Frames(7);
    EXPECT_EQ(X(t), 10.0f);
}

TEST_F(TweenControl, CancelEndsWhereItIsWithoutCompletion) {
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas convert to because they capture nothing.
        // Handle and transform are both passed so that each row can use the one it needs.
        void (*cancel)(TweenHandle, Transform*);
    };
    const Case cases[] = {
        {"by id", [](TweenHandle h, Transform*) { Tween::Cancel(h.id()); }},
        {"by handle", [](TweenHandle h, Transform*) { h.Cancel(); }},
        {"by game object", [](TweenHandle, Transform* t) { Tween::Cancel(t->gameObject()); }},
        {"by transform", [](TweenHandle, Transform* t) { Tween::Cancel(t); }},
        {"all", [](TweenHandle, Transform*) { Tween::CancelAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = NewTransform();
        int completed = 0, updates = 0;
        TweenHandle h =
            Tween::MoveLocal(t, {10, 0, 0}, 1.0f).OnUpdate([&](float) { ++updates; }).OnComplete([&] { ++completed; });
        Frames(3);
        c.cancel(h, t);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FALSE(Tween::IsTweening(t->gameObject()));
        h.Resume(); // a handle to an ended tween is inert
        // Attached after the end, this callback must never run, so the completed count stays 0.
        h.OnComplete([&] { ++completed; });
        // Longer than the 0.7 s the move had left, so a tween that had survived would show up at
        // 10.
        Frames(10);
        EXPECT_NEAR(X(t), 3.0f, 1e-4f);
        EXPECT_EQ(updates, 3);
        EXPECT_EQ(completed, 0);
    }
}

TEST_F(TweenControl, CancelByTargetReachesOnlyThatTarget) {
    Transform* a = NewTransform("A");
    auto* image = a->gameObject()->AddComponent<FakeImage>();
    Transform* b = NewTransform("B");
    Tween::MoveLocal(a, {10, 0, 0}, 1.0f);
    TweenHandle fade = Tween::Alpha(image, 0.0f, 1.0f);
    TweenHandle other = Tween::MoveLocal(b, {10, 0, 0}, 1.0f);
    // A value tween has no target object of its own. The link to the image is what lets a cancel
    // on the game object find it.
    TweenHandle linked = Tween::Value(0.0f, 1.0f, 1.0f, nullptr).SetLink(image);

    Tween::Cancel(a); // the transform only
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(fade.IsActive());
    EXPECT_TRUE(Tween::IsTweening(a->gameObject()));

    Tween::Cancel(a->gameObject()); // every component of it, and what is linked to them
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_TRUE(other.IsActive());
    Frames(10);
    EXPECT_EQ(X(b), 10.0f);
    // No frame ran before the cancel, so the move never wrote a position.
    EXPECT_EQ(X(a), 0.0f);
}

TEST_F(TweenControl, DestroyedTargetEndsSilently) {
    // The flags pick which tween is started, what it hangs on and what gets destroyed. The alpha
    // flag is looked at first, and viaLink matters only when it is false.
    struct Case {
        const char* name;
        bool alpha; // an alpha tween on a component, else a move on the object
        bool destroyComponentOnly;
        bool viaLink; // a value tween linked to the component, or to the object
    };
    const Case cases[] = {
        {"object of a move", false, false, false},
        {"object of an alpha tween", true, false, false},
        {"alpha component alone", true, true, false},
        {"linked component of a value tween", false, true, true},
        {"linked object of a value tween", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = NewTransform();
        auto* image = t->gameObject()->AddComponent<FakeImage>();
        int updates = 0, completed = 0;
        TweenHandle h = c.alpha     ? Tween::Alpha(image, 0.0f, 1.0f)
                        : c.viaLink ? Tween::Value(0.0f, 1.0f, 1.0f, [&](float) { ++updates; })
                                    : Tween::MoveLocal(t, {10, 0, 0}, 1.0f);
        if (c.viaLink && c.destroyComponentOnly)
            h.SetLink(image);
        else if (c.viaLink)
            h.SetLink(t->gameObject());
        h.OnUpdate([&](float) { ++updates; }).OnComplete([&] { ++completed; });
        Frames(3);
        // A linked value tween raises the counter twice a frame, once from its value callback and
        // once from OnUpdate. The check therefore compares with this snapshot and not with a
        // number of frames.
        const int updatesBefore = updates;
        if (c.destroyComponentOnly)
            Destroy(image);
        else
            Destroy(t->gameObject());
        EXPECT_FALSE(h.IsActive()); // already, while the destruction is pending
        // The next frame still has the target alive but pending: no write, no callback. Then
        // it is freed, and a write through a stale pointer would trip the address sanitizer.
        Frames(12);
        EXPECT_EQ(updates, updatesBefore);
        EXPECT_EQ(completed, 0);
    }
}

TEST_F(TweenControl, CompletionCanStartTheNextTweenOnTheSameTarget) {
    Transform* t = NewTransform();
    bool secondDone = false;
    Tween::MoveLocal(t, {10, 0, 0}, 0.5f).OnComplete([&] {
        // The completion runs with its own tween already out of the way, so a query on the target
        // sees only tweens started since.
        EXPECT_FALSE(Tween::IsTweening(t)); // the finished tween no longer counts
        Tween::MoveLocal(t, {10, 10, 0}, 0.5f).OnComplete([&] { secondDone = true; });
        EXPECT_TRUE(Tween::IsTweening(t));
    });
    Frames(5);
    // Exactly the first target: the second tween exists by now but has not written anything yet.
    EXPECT_EQ(t->localPosition(), glm::vec3(10, 0, 0));
    EXPECT_TRUE(Tween::IsTweening(t));
    Frames(1); // the new tween starts advancing on the frame after it was created
    // One frame is 0.1 s of 0.5 s, a fifth of the way from 0 to 10.
    EXPECT_NEAR(t->localPosition().y, 2.0f, 1e-4f);
    Frames(4);
    EXPECT_EQ(t->localPosition(), glm::vec3(10, 10, 0));
    EXPECT_TRUE(secondDone);
}

TEST_F(TweenControl, CallbacksMayCancelAndCreateTweensWhileThePassRuns) {
    // The order of creation matters: the tween on self is made before the one on later, so the
    // pass reaches it first and can cancel the other before its turn.
    Transform* self = NewTransform("Self");
    Transform* later = NewTransform("Later");
    Transform* spawned = NewTransform("Spawned");
    int selfCompleted = 0;
    std::vector<TweenHandle> created;
    // Declared ahead of the callback that captures it by reference. It is filled in below, before
    // the first frame runs.
    TweenHandle laterTween;
    TweenHandle selfTween = Tween::MoveLocal(self, {10, 0, 0}, 1.0f).OnComplete([&] { ++selfCompleted; });
    selfTween.OnUpdate([&](float p) {
        // Progress is 0.1, 0.2 and then 0.3, so the rest of the callback runs in the third frame
        // only.
        if (p < 0.25f) return;
        selfTween.Cancel();           // its own tween, from inside its callback
        laterTween.Cancel();          // one that the pass has not reached yet
        for (int i = 0; i < 100; ++i) // enough to grow every list under the running pass
            created.push_back(Tween::MoveLocal(spawned, {1, 0, 0}, 0.1f));
    });
    laterTween = Tween::MoveLocal(later, {10, 0, 0}, 1.0f);

    Frames(3);
    // The position is written before OnUpdate is called, so the step of the third frame remains
    // although the tween was cancelled in it.
    EXPECT_NEAR(X(self), 3.0f, 1e-4f);
    EXPECT_NEAR(X(later), 2.0f, 1e-4f); // cancelled before its turn in the third frame
    EXPECT_EQ(X(spawned), 0.0f);        // created during the pass: not advanced yet
    ASSERT_EQ(created.size(), 100u);
    EXPECT_TRUE(created.back().IsActive());
    // The 0.1 s moves start and finish within this one frame, which leaves all hundred handles
    // inactive.
    Frames(1);
    EXPECT_EQ(X(spawned), 1.0f);
    EXPECT_EQ(selfCompleted, 0);
    for (const TweenHandle& h : created) EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenControl, AValueCallbackThatCancelsItsTweenEndsItThere) {
    int updates = 0, completed = 0;
    // Kept apart from the assignment because the value callback captures it by reference and needs
    // the finished handle when a frame runs.
    TweenHandle h;
    // At 0.1 s the tween would update and complete in its first frame. Cancelling in the value
    // callback, which comes before both, must suppress the two of them.
    h = Tween::Value(0.0f, 1.0f, 0.1f, [&](float) { h.Cancel(); }).OnUpdate([&](float) { ++updates; }).OnComplete([&] {
        ++completed;
    });
    Frames(2);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenControl, CancelAllFromACallbackStopsTheRestOfThePass) {
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    int completed = 0;
    // Both moves are due to finish in the second frame, and this one comes first. Its CancelAll
    // leaves the other at 5, where the first frame put it, with no completion.
    Tween::MoveLocal(a, {10, 0, 0}, 0.2f).OnComplete([&] {
        ++completed;
        Tween::CancelAll();
    });
    Tween::MoveLocal(b, {10, 0, 0}, 0.2f).OnComplete([&] { ++completed; });
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(X(b), 5.0f);
}

TEST_F(TweenControl, DelayedCallsRunOnceRepeatOrCancel) {
    struct Case {
        const char* name;
        int repeats;     // 1: a plain delayed call
        int cancelAfter; // frames; 0: never
        // Counted from the frame in which the call was started. With 0.1 s frames a 0.3 s delay
        // fires in frame 3, and three repeats give 3, 6 and 9, with completion in the same frame
        // as the last call.
        std::vector<int> callFrames;
        int completeFrame; // 0: never
    };
    const Case cases[] = {
        {"once", 1, 0, {3}, 3},
        {"cancelled before it fires", 1, 2, {}, 0},
        {"repeating timer", 3, 0, {3, 6, 9}, 9},
        {"repeating timer cancelled between calls", 3, 4, {3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> calls;
        int completeFrame = 0;
        TweenHandle h = Tween::DelayedCall(0.3f, [&] { calls.push_back(static_cast<int>(Time::frameCount())); })
                            .SetLoopRepeat(c.repeats)
                            .OnComplete([&] { completeFrame = static_cast<int>(Time::frameCount()); });
        ASSERT_GT(h.id(), 0);
        const int first = static_cast<int>(Time::frameCount());
        // Twelve frames leave room for a fourth call at frame 12, which would show a timer that
        // fails to stop.
        for (int f = 1; f <= 12; ++f) {
            // Cancels between frames, once cancelAfter of them have run. With 4 this happens ahead
            // of frame 5, after the call in frame 3 and before the one due in frame 6.
            if (f == c.cancelAfter + 1 && c.cancelAfter > 0) Tween::Cancel(h.id());
            Frames(1);
        }
        for (int& frame : calls) frame -= first;
        EXPECT_EQ(calls, c.callFrames);
        // Zero means that completion never ran, so it is kept as it is. Subtracting the start
        // frame would turn it into a meaningless number.
        EXPECT_EQ(completeFrame ? completeFrame - first : 0, c.completeFrame);
    }
}

TEST_F(TweenControl, ACallbackThatThrowsCancelsOnlyItsTween) {
    LogCapture log;
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    // Throws in the second frame, at progress 0.2, when the position has already been written.
    // That is why a ends at 2, while b, which comes later in the same pass, still runs to its end.
    TweenHandle bad = Tween::MoveLocal(a, {10, 0, 0}, 1.0f).OnUpdate([](float p) {
        if (p > 0.15f) throw std::runtime_error("boom");
    });
    Tween::MoveLocal(b, {10, 0, 0}, 1.0f);
    EXPECT_NO_THROW(Frames(10));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_NEAR(X(a), 2.0f, 1e-4f);
    EXPECT_EQ(X(b), 10.0f);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(TweenControl, RefusedStartsReturnNullHandles) {
    LogCapture log;
    // Implements IAlphaTarget but, unlike FakeImage, is not a Component. An alpha tween on it has
    // to be refused.
    struct NotAComponent : IAlphaTarget {
        float GetAlpha() const override { return 1; }
        void SetAlpha(float) override {}
    } plain;
    EXPECT_TRUE(Tween::Move(nullptr, {1, 1, 1}, 1.0f).IsNull());
    EXPECT_TRUE(Tween::Alpha(&plain, 0.0f, 1.0f).IsNull());
    EXPECT_TRUE(Tween::Alpha(nullptr, 0.0f, 1.0f).IsNull());
    EXPECT_TRUE(log.Contains("refused"));
    // From here on there is no runtime, and the static calls must still return a null handle or
    // false.
    runtime_.reset();
    EXPECT_TRUE(Tween::DelayedCall(1.0f, [] {}).IsNull());
    EXPECT_FALSE(Tween::IsActive(1));
    Tween::CancelAll(); // harmless without a runtime
}

TEST_F(TweenControl, ANewRuntimeStartsWithoutTheOldTweens) {
    // The replacement is built in the same storage: a tweener keyed only by the runtime's
    // address would survive into it.
    runtime_.reset();
    // The fixture's own runtime is gone, so this test builds the replacement itself and steps its
    // frames on rt.
    const RuntimeConfig config{.assetsDir = DINO_TEST_ASSETS, .dataDir = dataDir(), .fixedFrameTime = kDt, .seed = 1};
    std::optional<Runtime> rt;
    rt.emplace(config);
    int oldCalls = 0;
    Transform* t = NewTransform();
    const int oldMove = Tween::MoveLocal(t, {10, 0, 0}, 1.0f).id();
    const int oldCall = Tween::DelayedCall(0.5f, [&] { ++oldCalls; }).id();
    rt->Frame();

    rt.reset();
    rt.emplace(config);
    EXPECT_FALSE(Tween::IsActive(oldMove));
    EXPECT_FALSE(Tween::IsActive(oldCall));
    int newCalls = 0;
    const int newCall = Tween::DelayedCall(0.2f, [&] { ++newCalls; }).id();
    EXPECT_GT(newCall, oldCall); // ids are never reused
    // Ten frames make 1 s, enough for the old call, with 0.4 s left, to fire if it had been
    // carried over. The new 0.2 s call fires once.
    for (int i = 0; i < 10; ++i) rt->Frame();
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
}

TEST_F(TweenControl, NestedRuntimeKeepsItsOwnTweens) {
    Transform* outer = NewTransform();
    TweenHandle outerMove = Tween::MoveLocal(outer, {10, 0, 0}, 1.0f);
    {
        // Copying the outer settings keeps the 0.1 s frame, so a single inner frame is enough for
        // the 0.1 s call.
        RuntimeConfig config = runtime().config();
        // While it lives, the inner runtime is the current one, so the static Tween calls in this
        // block go to it.
        Runtime inner(config);
        EXPECT_FALSE(outerMove.IsActive()); // handles refer to the current runtime's tweens
        int calls = 0;
        Tween::DelayedCall(0.1f, [&] { ++calls; });
        inner.Frame();
        EXPECT_EQ(calls, 1);
    }
    // The inner runtime has just been destroyed and the outer one is current again, so the same
    // handle finds its tween.
    EXPECT_TRUE(outerMove.IsActive());
    Frames(10);
    EXPECT_EQ(X(outer), 10.0f);
}
