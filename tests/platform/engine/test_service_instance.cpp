// The one single-instance idiom: registration per runtime, the second-copy rules, and values
// that belong to the runtime (RuntimeLocal) starting afresh in every new runtime.

#include "support/EngineFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RuntimeLocal.h"
#include "platform/engine/ServiceInstance.h"

#include <memory>

namespace {

// The 7 is the starting value that each new runtime sees, and also what is read while no runtime
// exists.
Engine::RuntimeLocal<int> g_counter{7};
// Covers a move-only type without an initial value: a new runtime must see it empty.
Engine::RuntimeLocal<std::unique_ptr<int>> g_record;

// The policy is a static so that one service type covers every case of the table.
Engine::SecondInstance g_second = Engine::SecondInstance::DestroyObject;

// Registers itself on waking and unregisters on destruction, which is all a service has to do to
// take part in the single-instance rules.
class Jukebox : public Engine::Behaviour, public Engine::ServiceInstance<Jukebox> {
public:
    // The policy is read at this moment, so a test has to set g_second before it creates the
    // object.
    void Awake() override { RegisterInstance(g_second); }
    void OnDestroy() override { UnregisterInstance(); }
};

Jukebox* Make(const char* name) { return Engine::GameObject::Create(name)->AddComponent<Jukebox>(); }

class ServiceInstanceTest : public EngineTest::EngineFixture {};

// Creates two copies under each policy and checks which one is the instance, then what is left of
// the second after a frame.
TEST_F(ServiceInstanceTest, SecondCopyRules) {
    using Engine::SecondInstance;
    struct Case {
        SecondInstance second;
        // The object and the component are tracked apart because DestroyComponent removes only the
        // latter.
        bool firstStaysInstance, secondObjectLives, secondComponentLives;
    } cases[] = {
        {SecondInstance::DestroyObject, true, false, false},
        {SecondInstance::DestroyComponent, true, true, false},
        {SecondInstance::Stay, true, true, true},
        {SecondInstance::Replace, false, true, true},
    };
    for (const Case& c : cases) {
        g_second = c.second;
        Jukebox* first = Make("First");
        Jukebox* second = Make("Second");
        // Taken before the frame runs, since the second copy may be gone after it and the raw
        // pointer could then no longer be followed.
        Engine::Ref<Engine::GameObject> secondObject(second->gameObject());
        Engine::Ref<Jukebox> secondRef(second);
        EXPECT_EQ(Jukebox::Instance(), c.firstStaysInstance ? first : second) << int(c.second);
        // The choice of instance is already settled before this; the frame is needed for a pending
        // destruction to take effect.
        Frames(1);
        EXPECT_EQ(bool(secondObject), c.secondObjectLives) << int(c.second);
        EXPECT_EQ(bool(secondRef), c.secondComponentLives) << int(c.second);
        // Under Replace the first copy stays alive but loses its registration.
        EXPECT_EQ(first->IsRegistered(), c.firstStaysInstance);
        // Both copies have to go, or the next case would find an instance already registered.
        Engine::Destroy(first->gameObject());
        if (secondObject) Engine::Destroy(secondObject.Get());
        Frames(1);
        EXPECT_EQ(Jukebox::Instance(), nullptr) << "both gone";
    }
}

TEST_F(ServiceInstanceTest, PendingDestructionIsNoInstanceAndAnInactiveOneIsNotFound) {
    Jukebox* first = Make("First");
    Engine::Destroy(first->gameObject());
    // The object still exists until the frame ends, yet it must not be handed out as the instance
    // any more.
    EXPECT_EQ(Jukebox::Registered(), nullptr);
    Frames(1);
    Engine::GameObject* go = Engine::GameObject::Create("Sleeping");
    go->SetActive(false);
    // Awake does not run on an inactive object, so nothing is registered yet.
    Jukebox* sleeping = go->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), nullptr) << "an inactive object is not in the live scenes";
    go->SetActive(true); // wakes and registers
    EXPECT_EQ(Jukebox::Registered(), sleeping);
}

TEST_F(ServiceInstanceTest, ANewRuntimeStartsWithoutInstanceAndWithFreshValues) {
    // The policy is a static that keeps what an earlier test left in it, so it is set again here.
    g_second = Engine::SecondInstance::DestroyObject;
    Make("Jukebox");
    g_counter = 42;
    g_record = std::make_unique<int>(3);
    // Works on the runtime's own value: 42 becomes 43, while the process value stays 7.
    ++g_counter;
    EXPECT_EQ(g_counter, 43);
    EXPECT_EQ(*g_record, 3);
    ASSERT_NE(Jukebox::Instance(), nullptr);

    // Ends the runtime and with it the registration and both local values.
    runtime_.reset();
    EXPECT_EQ(g_counter, 7) << "without a runtime: the process value, untouched";
    StartRuntime();
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    EXPECT_EQ(g_counter, 7);
    EXPECT_FALSE(g_record);
    // A value other than 7, so that the check after the inner runtime can tell a restored value
    // from a fresh one.
    g_counter = 1;

    // A runtime inside another has its own values; the outer ones come back after it.
    {
        Engine::RuntimeConfig config;
        config.fixedFrameTime = kDt;
        config.dataDir = dataDir();
        Engine::Runtime inner(config);
        EXPECT_EQ(g_counter, 7);
        g_counter = 2;
    }
    // The inner 2 went away with its runtime; 7 here would mean the outer value had been reset.
    EXPECT_EQ(g_counter, 1);
}

} // namespace
