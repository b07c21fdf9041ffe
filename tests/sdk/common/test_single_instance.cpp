// BaseInstance and Singleton: who is the instance, when one is made, and what a destroyed one
// leaves behind.

#include "support/EngineFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "sdk/common/BaseInstance.h"
#include "sdk/common/Singleton.h"

namespace SingleInstanceTest {

using namespace KelvoCommon;

// Probes for two ways of getting a single instance: Director sits on BaseInstance, Registry and
// Ledger on Singleton. Director and Registry note what the accessor returns while they are still
// waking, and Registry also counts its Init calls. The tests then compare pointers from repeated
// lookups and use CountNamed to show whether a lookup quietly made another object. Registry's
// counters are static and outlive a test, so SetUp clears them after the engine fixture has
// started.
class Director : public BaseInstance<Director> {
public:
    Director* seenInAwake = nullptr;
    void Awake() override {
        // The base Awake has to come first: the lookup on the next line is expected to give this
        // same object.
        BaseInstance::Awake();
        seenInAwake = INSTANCE();
    }
};

class Registry : public Singleton<Registry> {
public:
    // Static, so a second instance or a second Init would add to the same count instead of
    // starting its own.
    static inline int inits = 0;
    static inline Registry* seenInInit = nullptr;
    Registry* seenInAwake = nullptr;
    void Awake() override { seenInAwake = Instance(); }

protected:
    void Init() override {
        ++inits;
        seenInInit = Instance();
    }
};

class Ledger : public Singleton<Ledger> {};

// Objects named `name` in the live scenes, inactive ones too.
int CountNamed(const std::string& name) {
    int count = 0;
    Engine::CurrentSceneSystem().ForEachLiveRoot([&](Engine::GameObject* root) {
        // The true asks for inactive children as well, so a switched-off duplicate would still be
        // counted.
        for (auto* t : root->GetComponentsInChildren<Engine::Transform>(true))
            if (t->name() == name) ++count;
    });
    return count;
}

class SingleInstanceTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Registry::inits = 0;
        Registry::seenInInit = nullptr;
    }
};

TEST_F(SingleInstanceTest, BaseInstanceMakesOneObjectNamedAfterItsClass) {
    Director* first = Director::INSTANCE();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Director::INSTANCE(), first);
    EXPECT_EQ(first->gameObject()->name(), "Director");
    EXPECT_EQ(CountNamed("Director"), 1);
    EXPECT_EQ(first->seenInAwake, first); // its own Awake already reads it
}

TEST_F(SingleInstanceTest, BaseInstanceIsReplacedByALaterOneWhenItWakes) {
    Director* made = Director::INSTANCE();
    // Stage is active, so the component wakes inside AddComponent and has taken over by the next
    // line, with no frame run in between.
    auto* placed = Engine::GameObject::Create("Stage")->AddComponent<Director>();
    EXPECT_EQ(Director::INSTANCE(), placed);
    EXPECT_NE(placed, made);
    EXPECT_EQ(CountNamed("Director"), 1); // nothing new was made for the lookup
}

TEST_F(SingleInstanceTest, BaseInstanceIsBuiltAnewAfterItsObjectIsDestroyed) {
    // Held as a Ref and not a raw pointer, so that it can be tested after the object is gone: it
    // reads false once the frame below has carried out the destroy.
    Engine::Ref<Director> first = Director::INSTANCE();
    Engine::Destroy(first->gameObject());
    Director* second = Director::INSTANCE(); // same frame: the dying one no longer counts
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.Get());
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(Director::INSTANCE(), second);
    EXPECT_EQ(CountNamed("Director"), 1);
}

TEST_F(SingleInstanceTest, SingletonMakesAPersistentObjectAndInitsItOnce) {
    Registry* registry = Registry::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(Registry::Instance(), registry);
    // The name carries the namespace as well as the class, unlike the plain "Director" that
    // BaseInstance gives.
    EXPECT_EQ(registry->gameObject()->name(), "(Singleton) SingleInstanceTest::Registry");
    EXPECT_EQ(registry->gameObject()->scene(), Engine::SceneManager::PersistentScene());
    EXPECT_EQ(Registry::inits, 1);
    // Awake and Init both read Instance under the kept lock, without making a second one.
    EXPECT_EQ(Registry::seenInInit, registry);
    EXPECT_EQ(registry->seenInAwake, registry);
    EXPECT_EQ(CountNamed("(Singleton) SingleInstanceTest::Registry"), 1);
}

TEST_F(SingleInstanceTest, SingletonUsesOneAlreadyInTheSceneWithoutInit) {
    // Registry's own Awake calls Instance, so the first lookup already happens here. It finds the
    // placed component, and Init stays uncalled because the Singleton had no object to build.
    auto* placed = Engine::GameObject::Create("Placed")->AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), placed);
    EXPECT_EQ(Registry::inits, 0);
    EXPECT_EQ(CountNamed("(Singleton) SingleInstanceTest::Registry"), 0);
}

TEST_F(SingleInstanceTest, SingletonWithTwoInTheScenesReportsItAndUsesTheFirst) {
    Engine::GameObject::Create("A")->AddComponent<Ledger>();
    Engine::GameObject::Create("B")->AddComponent<Ledger>();
    // Opened after both objects exist, so the message has to come from the lookup below. Ledger
    // suits this test because it adds no Awake that looks itself up; Registry would have done so
    // while "A" was being made.
    Engine::LogCapture log;
    Ledger* found = Ledger::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject()->name(), "A");
    EXPECT_TRUE(log.Contains("more than one"));
}

TEST_F(SingleInstanceTest, DestroyedSingletonAnswersNullForTheRestOfTheRuntime) {
    Registry* registry = Registry::Instance();
    Engine::Destroy(registry->gameObject());
    Frames(1);
    EXPECT_TRUE(Registry::applicationIsQuitting());
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(CountNamed("(Singleton) SingleInstanceTest::Registry"), 0); // and nothing was made
    // Still the one call from the first lookup: answering null does not run Init again.
    EXPECT_EQ(Registry::inits, 1);

    runtime_.reset(); // a new runtime starts without the mark
    StartRuntime();
    EXPECT_FALSE(Registry::applicationIsQuitting());
    EXPECT_NE(Registry::Instance(), nullptr);
}

} // namespace SingleInstanceTest
