// Overlaps between objects that have no trigger handler are not followed; objects that gain or
// lose a handler, and volumes that change between steps, are seen on the next step.

#include "platform/engine/Instantiate.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

#include <map>

using namespace Engine;

namespace {

struct Hears : Behaviour {
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider* other) override { entered.push_back(other->name()); }
};
struct HearsToo : Hears {}; // inherits the handler
struct Deaf : Behaviour {
    void Update() override {}
};
struct Overloaded : Behaviour {
    using Behaviour::OnTriggerEnter;
    void OnTriggerEnter(int) {}
};

static_assert(HandlesTriggers<Hears>());
static_assert(HandlesTriggers<HearsToo>());
static_assert(!HandlesTriggers<Deaf>());
static_assert(!HandlesTriggers<SphereCollider>());
static_assert(HandlesTriggers<Overloaded>()); // not told apart: counted as handling

class TriggerHandlerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Time::SetFixedDeltaTime(0.1f); // one fixed step per test frame
    }
    SphereCollider* Make(const std::string& name, glm::vec3 pos, bool hears) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<Deaf>();
        if (hears) go->AddComponent<Hears>();
        return go->AddComponent<SphereCollider>();
    }
    static std::vector<std::string> Heard(Collider* c) {
        Hears* h = c->GetComponent<Hears>();
        return h ? h->entered : std::vector<std::string>{};
    }
    PhysicsWorld& world() { return runtime_->Subsystem<PhysicsWorld>(); }
};

} // namespace

TEST_F(TriggerHandlerTest, HandlersHearEveryOverlapInAMixedCrowd) {
    // Enough volumes for the hashed path; a third of them hear. Every hearing object is told of
    // exactly the overlaps a test of every pair finds, deaf partners included.
    world().SetCellSize(1.5f);
    Random::InitState(3);
    std::vector<SphereCollider*> all;
    for (int i = 0; i < 240; ++i) {
        auto* s =
            Make("S" + std::to_string(i), {Random::Range(-12.f, 12.f), 0, Random::Range(-12.f, 12.f)}, i % 3 == 0);
        s->radius = Random::Range(0.2f, 1.4f);
        all.push_back(s);
    }
    Frames(1);
    std::map<std::string, size_t> expected;
    size_t followed = 0;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            if (!all[i]->Overlaps(*all[j])) continue;
            ++expected[all[i]->name()];
            ++expected[all[j]->name()];
            followed += (i % 3 == 0 || j % 3 == 0) ? 1 : 0;
        }
    for (size_t i = 0; i < all.size(); ++i) {
        const size_t want = i % 3 == 0 ? expected[all[i]->name()] : 0;
        EXPECT_EQ(Heard(all[i]).size(), want) << all[i]->name();
    }
    EXPECT_EQ(world().overlapCount(), followed);
}

TEST_F(TriggerHandlerTest, GainingAHandlerTellsOnlyOfOverlapsThatBeginLater) {
    auto* a = Make("A", {0, 0, 0}, false);
    auto* b = Make("B", {0.5f, 0, 0}, false);
    auto* c = Make("C", {5, 0, 0}, false);
    Frames(2);
    EXPECT_EQ(world().overlapCount(), 0u); // nobody hears: not followed
    Hears* h = a->gameObject()->AddComponent<Hears>();
    Frames(1);
    EXPECT_TRUE(h->entered.empty()); // A and B already overlapped
    c->transform()->SetPosition({-0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(h->entered, std::vector<std::string>{"C"});
    // Losing the handler drops the pairs; gaining one again while B stays counts nothing old.
    Destroy(h); // gone at the end of this frame, after its step
    Frames(2);
    EXPECT_EQ(world().overlapCount(), 0u);
    b->transform()->SetPosition({5, 0, 0});
    Frames(1);
    b->transform()->SetPosition({0.5f, 0, 0}); // a new start of overlap, while nobody hears
    Frames(1);
    Hears* again = a->gameObject()->AddComponent<Hears>();
    Frames(1);
    EXPECT_TRUE(again->entered.empty());
    b->transform()->SetPosition({5, 0, 0});
    Frames(1);
    b->transform()->SetPosition({0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(again->entered, std::vector<std::string>{"B"});
}

TEST_F(TriggerHandlerTest, HandlerGainedTogetherWithAMoveTellsOfTheNewOverlap) {
    // The previous step's volumes decide what is old: apart then, overlapping now is new.
    auto* a = Make("A", {0, 0, 0}, false);
    auto* b = Make("B", {5, 0, 0}, false);
    Frames(1);
    Hears* h = a->gameObject()->AddComponent<Hears>();
    b->transform()->SetPosition({0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(h->entered, std::vector<std::string>{"B"});
}

TEST_F(TriggerHandlerTest, ClonesAndLoadedComponentsKeepTheirHandlers) {
    TypeRegistry::Register<Hears>("TriggerHandlerTest.Hears");
    TypeRegistry::Register<Deaf>("TriggerHandlerTest.Deaf");
    auto* a = Make("A", {0, 0, 0}, true);
    GameObject* deaf = Make("D", {10, 0, 0}, false)->gameObject();
    GameObject* copy = Instantiate(*a->gameObject());
    GameObject* deafCopy = Instantiate(*deaf);
    EXPECT_TRUE(copy->hasTriggerHandlers());
    EXPECT_FALSE(deafCopy->hasTriggerHandlers());
    EXPECT_TRUE(a->gameObject()->hasTriggerHandlers());
    EXPECT_FALSE(deaf->hasTriggerHandlers());
}

TEST_F(TriggerHandlerTest, ChangesBetweenStepsAreSeenOnTheNextStep) {
    // Each change makes a pair that was apart overlap (or one that overlapped stop and start).
    struct Case {
        const char* name;
        std::function<void(SphereCollider*a, SphereCollider*b)> apart, together;
    };
    const std::vector<Case> cases = {
        {"moved",
         [](auto*, auto* b) {
             b->transform()->SetPosition({3, 0, 0});
         },
         [](auto*, auto* b) {
             b->transform()->SetPosition({0.9f, 0, 0});
         }},
        {"scaled", [](auto*, auto* b) { b->transform()->SetLocalScale(glm::vec3(1.0f)); },
         [](auto*, auto* b) { b->transform()->SetLocalScale(glm::vec3(6.0f)); }},
        {"parent moved",
         [](auto*, auto* b) {
             b->transform()->parent()->SetPosition({0, 0, 0});
         },
         [](auto*, auto* b) {
             b->transform()->parent()->SetPosition({-2.1f, 0, 0});
         }},
        {"radius", [](auto*, auto* b) { b->radius = 0.5f; }, [](auto*, auto* b) { b->radius = 2.6f; }},
        {"layer", [](auto*, auto* b) { b->gameObject()->SetLayer(4); },
         [](auto*, auto* b) {
             b->gameObject()->SetLayer(0);
             b->transform()->SetPosition({0.9f, 0, 0});
         }},
        {"enabled", [](auto*, auto* b) { b->SetEnabled(false); },
         [](auto*, auto* b) {
             b->SetEnabled(true);
             b->transform()->SetPosition({0.9f, 0, 0});
         }},
        {"active", [](auto*, auto* b) { b->gameObject()->SetActive(false); },
         [](auto*, auto* b) {
             b->gameObject()->SetActive(true);
             b->transform()->SetPosition({0.9f, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime_.reset();
        StartRuntime();
        Time::SetFixedDeltaTime(0.1f);
        world().SetLayerCollision(0, 4, false);
        auto* a = Make("A", {0, 0, 0}, true);
        GameObject* holder = GameObject::Create("Holder");
        holder->transform()->SetPosition({0, 0, 0});
        auto* b = Make("B", {3, 0, 0}, false);
        b->transform()->SetParent(holder->transform());
        b->radius = 0.5f;
        Frames(1);
        ASSERT_TRUE(Heard(a).empty());
        c.together(a, b);
        Frames(1);
        EXPECT_EQ(Heard(a).size(), 1u);
        c.apart(a, b);
        Frames(1);
        c.together(a, b);
        Frames(1);
        EXPECT_EQ(Heard(a).size(), 2u);
    }
}
