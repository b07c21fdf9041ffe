// Timed sequences and the delayed actions built on them.

#include "platform/engine/Extensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class SequenceTest : public EngineTest::EngineFixture {};

// A behaviour with nothing of its own, so whatever a test observes comes from the sequence it
// hosts.
struct PlainHost : Behaviour {};

// Passes through the three kinds of wait in turn and logs the frame in which each one resumes. The
// log is held by pointer across suspensions, so it must outlive the sequence.
Sequence Steps(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await NextFrame{};
    log->push_back("frame " + std::to_string(Time::frameCount()));
    co_await WaitSeconds{0.25f};
    log->push_back("seconds " + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    log->push_back("end of frame " + std::to_string(Time::frameCount()));
}

Sequence Inner(std::vector<std::string>* log) {
    log->push_back("inner");
    co_await NextFrame{};
    log->push_back("inner done");
}

// Awaiting another sequence suspends this one until the inner one has finished, including the
// frame the inner one waits for.
Sequence Outer(std::vector<std::string>* log) {
    co_await Inner(log);
    log->push_back("outer done");
}

// Counts before it waits, so the start itself gives one tick and each later frame adds one. It has
// no end of its own, which leaves stopping entirely to the host or the handle.
Sequence Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

// Waits a frame first, so the exception leaves from a resume inside the frame loop and not from
// StartSequence.
Sequence Throws(std::vector<std::string>* log) {
    co_await NextFrame{};
    log->push_back("about to throw");
    throw std::runtime_error("boom");
}

} // namespace

TEST_F(SequenceTest, WaitsResumeInOrder) {
    auto* host = GameObject::Create("H")->AddComponent<PlainHost>();
    std::vector<std::string> log;
    Frames(1); // frame 1
    host->StartSequence(Steps(&log));
    // Starting runs the body at once up to its first wait, before another frame passes.
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    // After the resume in frame 2, frames 3, 4 and 5 bring the waited time to 0.1, 0.2 and 0.3 s,
    // and 0.3 is the first to reach 0.25. The end-of-frame wait then completes within that same
    // frame 5.
    Frames(4); // dt 0.1: 0.25 s after frame 2 is reached in frame 5
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame 2", "seconds 5", "end of frame 5"}));
}

TEST_F(SequenceTest, SubSequenceRunsToItsEndFirst) {
    auto* host = GameObject::Create("H")->AddComponent<PlainHost>();
    std::vector<std::string> log;
    host->StartSequence(Outer(&log));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

// Each way of stopping must end the sequence for good, with no further tick and no entry left in
// the running count.
TEST_F(SequenceTest, EndsSilentlyWhenHostDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> stop;
    };
    const std::vector<Case> cases = {
        {"host deactivated", [](GameObject* go) { go->SetActive(false); }},
        {"parent of host deactivated",
         [](GameObject* go) { go->transform()->parent()->gameObject()->SetActive(false); }},
        {"host destroyed", [](GameObject* go) { Destroy(go); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Refs are used because one case destroys the host: its Ref then tests false, where a raw
        // pointer would dangle.
        Ref<GameObject> parent = GameObject::Create("P");
        Ref<GameObject> hostObject = GameObject::Create("H", parent->transform());
        hostObject->AddComponent<PlainHost>();
        int ticks = 0;
        hostObject->GetComponent<PlainHost>()->StartSequence(Forever(&ticks));
        Frames(2);
        // One tick from the start plus one for each of the two frames.
        EXPECT_EQ(ticks, 3);
        c.stop(hostObject.Get());
        Frames(3);
        EXPECT_EQ(ticks, 3);
        EXPECT_EQ(runtime().sequences().RunningCount(), 0u);
        // Reactivation does not bring it back.
        parent->SetActive(true);
        // Skipped in the destroyed case, where there is no object left to wake.
        if (hostObject) hostObject->SetActive(true);
        Frames(2);
        EXPECT_EQ(ticks, 3);
        // Clears the hierarchy, and the frame after it completes the destruction, so the next case
        // starts without these objects.
        Destroy(parent.Get());
        Frames(1);
    }
}

// Only the active state of the game object ends a sequence; the enabled flag of the behaviour has
// no say, so ticks go on to 1 + 2 = 3.
TEST_F(SequenceTest, DisablingTheBehaviourDoesNotStopIt) {
    auto* host = GameObject::Create("H")->AddComponent<PlainHost>();
    int ticks = 0;
    host->StartSequence(Forever(&ticks));
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(SequenceTest, StopByHandleAndStartOnInactiveRefused) {
    auto* host = GameObject::Create("H")->AddComponent<PlainHost>();
    int ticks = 0;
    SequenceHandle h = host->StartSequence(Forever(&ticks));
    host->StopSequence(h);
    Frames(2);
    // The single tick is the one made during StartSequence, before the handle could be used.
    EXPECT_EQ(ticks, 1);

    host->gameObject()->SetActive(false);
    LogCapture log;
    // A refused start yields a handle that tests false and leaves a log line, so callers can
    // detect it.
    EXPECT_FALSE(host->StartSequence(Forever(&ticks)));
    EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(SequenceTest, ExceptionStopsTheSequenceWithALogLine) {
    auto* host = GameObject::Create("H")->AddComponent<PlainHost>();
    std::vector<std::string> log;
    LogCapture capture;
    host->StartSequence(Throws(&log));
    // The throw comes in the first frame; the second shows that the loop carries on after it.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"about to throw"}));
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(runtime().sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, DelayIgnoresTimeScale) {
    auto* host = GameObject::Create("H")->AddComponent<PlainHost>();
    bool scaledDone = false, realDone = false;
    // Scaled time stands still from here, while unscaled time still advances 0.1 s a frame.
    Time::SetTimeScale(0);
    Extensions::StartDelayIgnoreUnscaleAction(host, 0.3f, [&] { realDone = true; });
    // The condition is true from the outset, so only the 0.3 s delay, counted in scaled time,
    // holds this action back.
    Extensions::StartDelayUltil(
        host, [] { return true; }, [&] { scaledDone = true; }, 0.3f);
    // Two frames make 0.2 s of unscaled time, short of 0.3; the next two bring it to 0.4.
    Frames(2);
    EXPECT_FALSE(realDone);
    Frames(2);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone); // scaled time is frozen
    Time::SetTimeScale(1);
    // Five frames at scale 1 give 0.5 s of scaled time, enough for the delay that was frozen until
    // now.
    Frames(5);
    EXPECT_TRUE(scaledDone);
}

TEST_F(SequenceTest, DelayUntilChecksEachFrameAndDiesWithHost) {
    auto* host = GameObject::Create("H")->AddComponent<PlainHost>();
    bool ready = false;
    int calls = 0;
    Extensions::StartDelayUltil(
        host, [&] { return ready; }, [&] { ++calls; }, 0);
    Frames(3);
    EXPECT_EQ(calls, 0);
    ready = true;
    Frames(1);
    EXPECT_EQ(calls, 1);

    ready = false;
    Extensions::StartDelayUltil(
        host, [&] { return ready; }, [&] { ++calls; }, 0);
    // Deactivation ends the waiting sequence. The condition turns true before the host wakes, so a
    // merely paused sequence would fire and raise the count to 2.
    host->gameObject()->SetActive(false);
    ready = true;
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(calls, 1);
}
