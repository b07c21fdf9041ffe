// Lifecycle hook order: the cases a game relies on, as one table.

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Points at the running fixture's list, and is null between tests so that Record ignores hooks
// fired then.
std::vector<std::string>* g_events = nullptr;

// Entries read "A:Awake". The cases push their own markers, such as "--frame", into the same list,
// which shows whether a hook ran before or after a step.
void Record(const std::string& who, const char* hook) {
    if (g_events) g_events->push_back(who + ":" + hook);
}

// Records every hook except the per-frame ones after the first, which would flood the log.
class Recorder : public Behaviour {
public:
    std::function<void(Recorder&)> onUpdate; // runs in Update, once
    int updates = 0;
    int lateUpdates = 0;

    void Awake() override { Record(name(), "Awake"); }
    void OnEnable() override { Record(name(), "OnEnable"); }
    void Start() override { Record(name(), "Start"); }
    void Update() override {
        // The counter is tested before it is raised, so only the count of 0 records. A case that
        // sets it back to 0 makes the next call visible again.
        if (updates++ == 0) Record(name(), "Update");
        if (onUpdate) {
            // Moved out and cleared before the call, so the callback runs once and may set a new
            // onUpdate without overwriting the function being executed. The explicit reset is
            // needed because a moved-from std::function has an unspecified value.
            auto f = std::move(onUpdate);
            onUpdate = nullptr;
            f(*this);
        }
    }
    void LateUpdate() override {
        if (lateUpdates++ == 0) Record(name(), "LateUpdate");
    }
    void OnDisable() override { Record(name(), "OnDisable"); }
    void OnDestroy() override { Record(name(), "OnDestroy"); }
};

class LifecycleTest : public EngineTest::EngineFixture {
protected:
    // Recording starts after the base has set up the engine, so hooks fired during that setup are
    // not in the list.
    void SetUp() override {
        EngineFixture::SetUp();
        g_events = &events;
    }
    // The base shuts down while g_events still points at a live list, so hooks fired on the way
    // out have somewhere to go. The pointer is cleared before the fixture and its list are
    // destroyed.
    void TearDown() override {
        EngineFixture::TearDown();
        g_events = nullptr;
    }
    std::vector<std::string> events;
};

// One row of the table: run performs the steps, and expected is the whole list afterwards, so an
// extra hook fails the case just as a missing one does.
struct LifecycleCase {
    const char* name;
    std::function<void(LifecycleTest&)> run;
    std::vector<std::string> expected;
};

Recorder* Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
    GameObject* go = GameObject::Create(name, parent);
    // Deactivated before the component is added. The other way round, the Recorder would join an
    // active object and wake at once.
    if (!active) go->SetActive(false);
    return go->AddComponent<Recorder>();
}

} // namespace

TEST_F(LifecycleTest, HookOrderTable) {
    const std::vector<LifecycleCase> cases = {
        {"created active: Awake and OnEnable at once, Start before the first Update",
         [](LifecycleTest& t) {
             Make("A");
             // Awake and OnEnable stand before this marker because they run inside AddComponent,
             // while Start waits for the frame.
             g_events->push_back("--frame");
             t.Frames(1);
         },
         {"A:Awake", "A:OnEnable", "--frame", "A:Start", "A:Update", "A:LateUpdate"}},
        {"created inactive: nothing until activated; then the usual order",
         [](LifecycleTest& t) {
             Recorder* r = Make("A", nullptr, false);
             // This frame must leave no entry, which is why the expected list begins with the
             // marker pushed after it.
             t.Frames(1);
             g_events->push_back("--activate");
             r->gameObject()->SetActive(true);
             t.Frames(1);
         },
         {"--activate", "A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}},
        {"disabled component on an active object: Awake only, Start waits for enable",
         [](LifecycleTest& t) {
             GameObject* go = GameObject::Create("A");
             go->SetActive(false);
             Recorder* r = go->AddComponent<Recorder>();
             // The component is disabled while its object is still inactive, so activation finds
             // it disabled and calls Awake without OnEnable.
             r->SetEnabled(false);
             go->SetActive(true);
             t.Frames(1);
             g_events->push_back("--enable");
             r->SetEnabled(true);
             t.Frames(1);
         },
         {"A:Awake", "--enable", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}},
        {"deactivating a parent disables the children; reactivating enables them without a second Awake or Start",
         [](LifecycleTest& t) {
             Recorder* parent = Make("P");
             Make("C", parent->transform());
             t.Frames(1);
             // Drops the startup hooks, so the expected list holds only what the two SetActive
             // calls cause. No frame follows them, so these hooks must run inside SetActive
             // itself.
             g_events->clear();
             parent->gameObject()->SetActive(false);
             parent->gameObject()->SetActive(true);
         },
         {"P:OnDisable", "C:OnDisable", "P:OnEnable", "C:OnEnable"}},
        {"a child deactivated by itself stays inactive when the parent comes back",
         [](LifecycleTest& t) {
             Recorder* parent = Make("P");
             Recorder* child = Make("C", parent->transform());
             t.Frames(1);
             child->gameObject()->SetActive(false);
             // Cleared after the child has been switched off, so its own OnDisable is not listed.
             // Any C entry from here on would mean that the parent had woken it or disabled it
             // twice.
             g_events->clear();
             parent->gameObject()->SetActive(false);
             parent->gameObject()->SetActive(true);
         },
         {"P:OnDisable", "P:OnEnable"}},
        {"destroy during Update: no LateUpdate, OnDisable then OnDestroy at the end of the frame",
         [](LifecycleTest& t) {
             Recorder* r = Make("A");
             t.Frames(1);
             g_events->clear();
             r->onUpdate = [](Recorder& self) {
                 // Destroy only marks the object here. The marker pushed next comes before
                 // OnDisable, which proves that the teardown waits.
                 Destroy(self.gameObject());
                 g_events->push_back("--destroyed");
             };
             // The first frame left this at 1, and Recorder would stay silent about another
             // LateUpdate. At 0, an unwanted call shows up in the list.
             r->lateUpdates = 0;
             t.Frames(1);
         },
         {"--destroyed", "A:OnDisable", "A:OnDestroy"}},
        {"destroyed by an earlier Update of the same pass: no further Update or LateUpdate",
         [](LifecycleTest& t) {
             // A is created first and the case relies on its Update running before B's, so that B
             // is destroyed before its turn in the same pass.
             Recorder* a = Make("A");
             Recorder* b = Make("B");
             t.Frames(1);
             g_events->clear();
             // The callback holds a handle rather than the raw pointer, so it refers to B the way
             // game code can across frames.
             Ref<Recorder> target(b);
             a->onUpdate = [target](Recorder&) {
                 Destroy(target->gameObject());
                 g_events->push_back("--destroyed B");
             };
             b->updates = 0; // a further Update would be recorded
             b->lateUpdates = 0;
             t.Frames(1);
         },
         {"--destroyed B", "B:OnDisable", "B:OnDestroy"}},
        {"a component added during Update wakes at once and starts next frame",
         [](LifecycleTest& t) {
             Recorder* r = Make("A");
             t.Frames(1);
             g_events->clear();
             r->onUpdate = [](Recorder& self) {
                 GameObject* go = GameObject::Create("B");
                 // Awake and OnEnable run within this call, ahead of the "--added" marker. Start,
                 // Update and LateUpdate must all wait for the next frame, although the current
                 // pass is still running.
                 go->AddComponent<Recorder>();
                 (void)self;
                 g_events->push_back("--added");
             };
             t.Frames(1);
             g_events->push_back("--next frame");
             t.Frames(1);
         },
         {"B:Awake", "B:OnEnable", "--added", "--next frame", "B:Start", "B:Update", "B:LateUpdate"}},
        {"an object never activated gets no OnDestroy",
         [](LifecycleTest& t) {
             Recorder* r = Make("A", nullptr, false);
             // The object never woke, so neither OnDisable nor OnDestroy has an earlier hook to
             // match and the list stays empty.
             Destroy(r->gameObject());
             t.Frames(1);
         },
         {}},
        {"destroying a parent: children leave first",
         [](LifecycleTest& t) {
             Recorder* parent = Make("P");
             Make("C", parent->transform());
             t.Frames(1);
             g_events->clear();
             // The two steps run in opposite directions: OnDisable goes from parent to child, then
             // OnDestroy from child to parent, so a child's OnDestroy runs before its parent's.
             Destroy(parent->gameObject());
             t.Frames(1);
         },
         {"P:OnDisable", "C:OnDisable", "C:OnDestroy", "P:OnDestroy"}},
        {"a component destroyed alone leaves its object running",
         [](LifecycleTest& t) {
             Recorder* a = Make("A");
             GameObject* go = a->gameObject();
             // Both Recorders report under the object's name, A. A single OnDisable and OnDestroy
             // in the result therefore means that the second one was left alone.
             go->AddComponent<Recorder>();
             t.Frames(1);
             g_events->clear();
             Destroy(a);
             t.Frames(1);
             // The count is stored as text so it fits the list of events. The 2 that remain are
             // the second Recorder and one component this case did not add.
             g_events->push_back(std::to_string(go->components().size()));
         },
         {"A:OnDisable", "A:OnDestroy", "2"}},
        {"awake that deactivates its own object: no OnEnable",
         [](LifecycleTest& t) {
             struct SelfHider : Recorder {
                 void Awake() override {
                     // Recorded before the object is switched off, so the list shows that Awake
                     // ran. The object is then inactive when OnEnable would be due, and the
                     // following frame brings no Start.
                     Recorder::Awake();
                     gameObject()->SetActive(false);
                 }
             };
             GameObject::Create("A")->AddComponent<SelfHider>();
             t.Frames(1);
         },
         {"A:Awake"}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old runtime is gone before the next one starts, so objects of one case cannot send
        // hooks into another. The list is cleared after both steps, which discards anything
        // recorded while they ran.
        runtime_.reset();
        StartRuntime();
        events.clear();
        c.run(*this);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(LifecycleTest, DeferredDestructionAndHandles) {
    Recorder* r = Make("A");
    GameObject* child = GameObject::Create("Child", r->transform());
    Ref<GameObject> go(r->gameObject());
    Ref<Recorder> comp(r);
    Ref<GameObject> childRef(child);
    // One frame passes first, so the objects are running normally when they are destroyed.
    Frames(1);

    Destroy(r->gameObject());
    // Still reachable until the end of the frame, and marked.
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->IsDestroyPending());
    EXPECT_TRUE(comp->IsDestroyPending());
    // The mark reaches the child and the component at once, although only the parent object was
    // passed to Destroy.
    EXPECT_TRUE(childRef->IsDestroyPending());
    const int updatesBefore = comp->updates;
    Frames(1);
    EXPECT_FALSE(go);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(childRef);
    // After the frame the handles test false and Get() returns null, so code that kept one can
    // detect the loss instead of following a dangling pointer.
    EXPECT_EQ(comp.Get(), nullptr);
    (void)updatesBefore;

    // A new object reusing the slot must not be reachable through the old handle.
    GameObject* fresh = GameObject::Create("Fresh");
    EXPECT_FALSE(go);
    // Compared by pointer too, because fresh may occupy the memory or slot of the destroyed
    // object.
    EXPECT_NE(go.Get(), fresh);
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveBehaviours) {
    struct AppListener : Behaviour {
        std::vector<std::string> calls;
        void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { calls.push_back("quit"); }
    };
    auto* active = GameObject::Create("A")->AddComponent<AppListener>();
    GameObject* off = GameObject::Create("B");
    auto* inactive = off->AddComponent<AppListener>();
    // Switched off before the notifications are sent, so this listener must receive none of them.
    off->SetActive(false);
    Frames(1);
    runtime().SetPaused(true);
    runtime().SetPaused(true); // no second notification
    runtime().SetPaused(false);
    runtime().Quit();
    // Read without a frame in between, so the notifications are delivered during the calls
    // themselves. The single "pause" shows that the repeated SetPaused(true) was ignored.
    EXPECT_EQ(active->calls, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(inactive->calls.empty());
    EXPECT_TRUE(runtime().QuitRequested());
}

TEST_F(LifecycleTest, PhaseHooksMayAddAndRemoveHooksWhileRunning) {
    std::vector<std::string> calls;
    int second = 0;
    runtime().AddPhaseHook(FramePhase::Pointer, [&] {
        calls.push_back("first");
        // Only the first run adds hooks. Each pass of the loop overwrites second, so it ends up
        // with the id of the last hook added.
        if (second == 0) {
            // Enough new hooks to force the hook list to grow while this one runs.
            for (int i = 0; i < 32; ++i)
                second = runtime().AddPhaseHook(FramePhase::Render, [&] { calls.push_back("added"); });
        }
    });
    Frames(1);
    // The hooks join a phase that comes later in the same frame, so all 32 already run once in the
    // frame that added them.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "added"), 32);
    runtime().RemovePhaseHook(second);
    calls.clear();
    Frames(1);
    // Only the last id was kept and removed, so 31 of the 32 remain. The Pointer hook adds no
    // more, because second is no longer 0.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "added"), 31);
}

namespace {

// Overrides LateUpdate only, through a base that overrides nothing per frame.
class LateOnlyBase : public Behaviour {};
class LateOnly : public LateOnlyBase {
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};
class FixedOnly : public Behaviour {
public:
    int fixedUpdates = 0;
    void FixedUpdate() override { ++fixedUpdates; }
};

} // namespace

TEST_F(LifecycleTest, PerFrameHooksAreOptInAndSurviveReenabling) {
    // The runtime learns which hooks a behaviour lacks; what it overrides keeps running, also
    // after a disable/enable round trip and next to behaviours that override nothing.
    auto* late = GameObject::Create("Late")->AddComponent<LateOnly>();
    Recorder* rec = Make("Rec");
    GameObject::Create("Plain")->AddComponent<LateOnlyBase>();
    Frames(3);
    EXPECT_EQ(late->lateUpdates, 3);
    EXPECT_EQ(rec->updates, 3);
    late->SetEnabled(false);
    rec->SetEnabled(false);
    // Two frames while both are disabled must add nothing to the counters.
    Frames(2);
    late->SetEnabled(true);
    rec->SetEnabled(true);
    Frames(2);
    // 3 frames before the break, 0 during it and 2 after it make 5. A hook lost on re-enabling
    // would leave the counter at 3, and one that ran while disabled would push it to 7.
    EXPECT_EQ(late->lateUpdates, 5);
    EXPECT_EQ(rec->updates, 5);
    EXPECT_EQ(rec->lateUpdates, 5);
}

TEST_F(LifecycleTest, PassesNobodyTakesResumeForANewTaker) {
    // Behaviours that override nothing per frame: each pass learns it has nobody to call and is
    // left out, until a behaviour that has the hook comes (new, re-enabled or after a destroy).
    Time::SetFixedDeltaTime(0.01f);
    GameObject::Create("Plain")->AddComponent<LateOnlyBase>();
    // Only Plain exists during these frames, so the passes have nobody to call before the first
    // takers arrive.
    Frames(2);
    auto* fixed = GameObject::Create("Fixed")->AddComponent<FixedOnly>();
    auto* late = GameObject::Create("Late")->AddComponent<LateOnly>();
    Frames(2);
    // Checked only as above zero, because the number of fixed steps in a frame depends on how much
    // time passes, not on the frame count.
    EXPECT_GT(fixed->fixedUpdates, 0);
    EXPECT_EQ(late->lateUpdates, 2);
    late->SetEnabled(false);
    Frames(1);
    late->SetEnabled(true);
    Frames(1);
    // 2 earlier calls, none in the disabled frame and 1 after re-enabling make 3.
    EXPECT_EQ(late->lateUpdates, 3);
    Destroy(late->gameObject());
    // Completes the destruction, which leaves no behaviour that overrides LateUpdate. Next must
    // then bring that pass back in its very first frame.
    Frames(1);
    auto* next = GameObject::Create("Next")->AddComponent<LateOnly>();
    Frames(1);
    EXPECT_EQ(next->lateUpdates, 1);
    const int fixedBefore = fixed->fixedUpdates;
    Frames(2);
    // The fixed pass must have kept running while the takers of LateUpdate came and went.
    EXPECT_GT(fixed->fixedUpdates, fixedBefore);
}
