// Trigger volumes: enter notifications, the grid broad phase and rays against layer masks.

#include "platform/engine/LayerMask.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

#include <map>

using namespace Engine;

namespace {

// The name is stored before react runs, so an entry stays in the list even when the reaction
// destroys the other object.
struct Listener : Behaviour {
    std::vector<std::string> entered;
    std::function<void(Collider*)> react;
    void OnTriggerEnter(Collider* other) override {
        entered.push_back(other->name());
        if (react) react(other);
    }
};

class TriggerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Time::SetFixedDeltaTime(0.1f); // one fixed step per test frame
    }
    template <class TCollider>
    TCollider* Make(const std::string& name, glm::vec3 pos) {
        // Places the object before its collider exists and gives it a Listener, so L() can get
        // from the returned collider to what its object was told.
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<Listener>();
        return go->AddComponent<TCollider>();
    }
    static Listener* L(Collider* c) { return c->GetComponent<Listener>(); }
};

} // namespace

TEST_F(TriggerTest, EnterOncePerStartOfOverlapToBothObjects) {
    auto* a = Make<SphereCollider>("A", {0, 0, 0});
    auto* b = Make<SphereCollider>("B", {5, 0, 0});
    // The centres are 5 apart, far beyond the reach of two default spheres, so the first steps
    // must report nothing.
    Frames(2);
    EXPECT_TRUE(L(a)->entered.empty());
    b->transform()->SetPosition({0.8f, 0, 0});
    Frames(3); // still overlapping: one notification only
    EXPECT_EQ(L(a)->entered, std::vector<std::string>{"B"});
    EXPECT_EQ(L(b)->entered, std::vector<std::string>{"A"});
    // One step has to see the pair apart before they meet again. Without the frame in between, the
    // steps would see 0.8 and then 0.5, one unbroken overlap, and the count would stay at 1.
    b->transform()->SetPosition({5, 0, 0});
    Frames(1);
    b->transform()->SetPosition({0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(L(a)->entered.size(), 2u);
    // Disabling and enabling a volume counts as a new start of overlap.
    b->SetEnabled(false);
    // This frame gives a step in which B takes no part, which ends the overlap although neither
    // object moved.
    Frames(1);
    b->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(L(a)->entered.size(), 3u);
}

TEST_F(TriggerTest, ShapePairsTable) {
    struct Case {
        const char* name;
        bool sphereA, sphereB;
        glm::vec3 posB;
        bool overlap;
    };
    // Default sizes decide these results. Spheres touch at a centre distance of exactly 1 and that
    // counts as overlap, while 1.01 does not. In the corner case the box's nearest corner is at
    // (0.4, 0.4) from the sphere's centre, about 0.57 away and so outside a radius of 0.5,
    // although the sphere's bounding square would overlap the box.
    const std::vector<Case> cases = {
        {"spheres touching", true, true, {1.0f, 0, 0}, true},
        {"spheres apart", true, true, {1.01f, 0, 0}, false},
        {"sphere and box edge", true, false, {0.99f, 0, 0}, true},
        {"sphere near box corner", true, false, {0.9f, 0, 0.9f}, false},
        {"boxes overlapping", false, false, {0.9f, 0, 0.9f}, true},
        {"boxes apart in height", false, false, {0, 1.2f, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new runtime, so colliders left by the previous case cannot add
        // entries to this one.
        runtime_.reset();
        StartRuntime();
        Time::SetFixedDeltaTime(0.1f);
        // The casts give both branches the same type, which the conditional operator needs because
        // the two collider pointers do not convert to each other.
        Collider* a = c.sphereA ? static_cast<Collider*>(Make<SphereCollider>("A", {0, 0, 0}))
                                : static_cast<Collider*>(Make<BoxCollider>("A", {0, 0, 0}));
        if (c.sphereB)
            Make<SphereCollider>("B", c.posB);
        else
            Make<BoxCollider>("B", c.posB);
        Frames(1);
        EXPECT_EQ(!L(a)->entered.empty(), c.overlap);
    }
}

TEST_F(TriggerTest, ManyMoversMatchBruteForce) {
    // The grid must find exactly the pairs that a test of every pair finds.
    Random::InitState(5);
    std::vector<SphereCollider*> all;
    for (int i = 0; i < 60; ++i) {
        auto* s =
            Make<SphereCollider>("S" + std::to_string(i), {Random::Range(-10.f, 10.f), 0, Random::Range(-10.f, 10.f)});
        // Sizes change after Make but before the first frame, so the only step already sees the
        // final radii.
        s->radius = Random::Range(0.2f, 1.5f);
        all.push_back(s);
    }
    // The ground's top is at -0.5 + 0.1 = -0.4 and the spheres are centred at height 0, so only
    // those with a radius of about 0.4 or more reach it. The radii from 0.2 to 1.5 give both
    // outcomes.
    auto* ground = Make<BoxCollider>("Ground", {0, -0.5f, 0});
    ground->size = {100, 0.2f, 100}; // spans many cells: the large-volume path
    Frames(1);
    size_t expected = 0;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) expected += all[i]->Overlaps(*all[j]) ? 1 : 0;
    size_t touchingGround = 0;
    for (auto* s : all) touchingGround += s->Overlaps(*ground) ? 1 : 0;
    size_t reported = 0;
    for (auto* s : all) reported += L(s)->entered.size();
    // A pair of spheres is reported to both and counts twice. A sphere on the ground adds one
    // here, because the ground's own list is not part of the sum and is checked separately below.
    EXPECT_EQ(reported, 2 * expected + touchingGround);
    EXPECT_EQ(L(ground)->entered.size(), touchingGround);
}

TEST_F(TriggerTest, LayerMatrixAndHashedGroupsMatchBruteForce) {
    // Groups big enough for the spatial hash, volumes too large to hash in both groups, and
    // layer pairs switched off: exactly the pairs a test of every allowed pair finds.
    struct Case {
        const char* name;
        bool selfA, selfB, cross;
    };
    const std::vector<Case> cases = {
        {"all pairs", true, true, true},
        {"no pairs within the crowd", false, true, true},
        {"layers apart", true, true, false},
    };
    constexpr int kA = 3, kB = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime_.reset();
        StartRuntime();
        Time::SetFixedDeltaTime(0.1f);
        // Fetched again for every case, since the runtime it came from was just replaced. All
        // three layer pairs are set each time, so no case depends on the defaults.
        auto& world = runtime_->Subsystem<PhysicsWorld>();
        world.SetCellSize(1.5f);
        world.SetLayerCollision(kA, kA, c.selfA);
        world.SetLayerCollision(kB, kB, c.selfB);
        world.SetLayerCollision(kA, kB, c.cross);
        Random::InitState(9);
        std::vector<Collider*> all;
        for (int i = 0; i < 300; ++i) {
            // 220 objects go to the first layer and 80 to the second.
            const int layer = i < 220 ? kA : kB;
            glm::vec3 pos{Random::Range(-15.f, 15.f), 0, Random::Range(-15.f, 15.f)};
            Collider* col;
            // Picks i = 5, 102, 199 and 296: three big boxes in the first layer and one in the
            // second.
            if (i % 97 == 5) { // a few volumes spanning many cells, in both layers
                auto* box = Make<BoxCollider>("Big" + std::to_string(i), pos);
                box->size = {Random::Range(12.f, 20.f), 1, Random::Range(12.f, 20.f)};
                col = box;
            } else {
                auto* s = Make<SphereCollider>("S" + std::to_string(i), pos);
                s->radius = Random::Range(0.1f, 1.4f);
                col = s;
            }
            col->gameObject()->SetLayer(layer);
            all.push_back(col);
        }
        Frames(1);
        // Counts are kept per object, so a missed pair cannot be hidden by an extra one elsewhere.
        // Names work as keys because each contains its index.
        std::map<std::string, size_t> expected;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if (world.LayersCollide(all[i]->gameObject()->layer(), all[j]->gameObject()->layer()) &&
                    all[i]->Overlaps(*all[j])) {
                    ++expected[all[i]->name()];
                    ++expected[all[j]->name()];
                }
        for (Collider* col : all) {
            const auto it = expected.find(col->name());
            // An object without any allowed overlap has no map entry and must have heard nothing.
            EXPECT_EQ(L(col)->entered.size(), it == expected.end() ? 0u : it->second) << col->name();
        }
    }
}

TEST_F(TriggerTest, HooksMayDestroyOrDisableDuringAnnouncements) {
    auto* a = Make<SphereCollider>("A", {0, 0, 0});
    // B and C are exactly 1 apart, which counts as touching, so they would be a pair of their own
    // if both survived. The Refs let the test see afterwards that they are gone.
    Ref<Collider> b = Make<SphereCollider>("B", {0.5f, 0, 0});
    Ref<Collider> c = Make<SphereCollider>("C", {-0.5f, 0, 0});
    std::vector<std::string> heardByB;
    L(a)->react = [](Collider* other) { Destroy(other->gameObject()); };
    // Writes to a list outside B, because B's Listener is gone by the time the result is checked.
    L(b.Get())->react = [&heardByB](Collider* other) { heardByB.push_back(other->name()); };
    Frames(1);
    // A eats both; B and C, already being destroyed, are not told about each other.
    EXPECT_EQ(L(a)->entered, (std::vector<std::string>{"B", "C"}));
    // B is not even told about A: A hears first and destroys B before B's turn.
    EXPECT_EQ(heardByB, std::vector<std::string>{});
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
}

TEST_F(TriggerTest, NoStepWhilePaused) {
    auto* a = Make<SphereCollider>("A", {0, 0, 0});
    // Moved into A before any frame has run, so the overlap already exists when time stops.
    Make<SphereCollider>("B", {3, 0, 0})->transform()->SetPosition({0.1f, 0, 0});
    Time::SetTimeScale(0);
    Frames(3);
    EXPECT_TRUE(L(a)->entered.empty());
    Time::SetTimeScale(1);
    // The overlap that began during the pause is reported by the first step after it.
    Frames(1);
    EXPECT_EQ(L(a)->entered.size(), 1u);
}

TEST_F(TriggerTest, RaycastRespectsLayersAndDistance) {
    // Names are registered before the table below looks them up with GetMask, and the numbers
    // match those given to SetLayer.
    LayerMask::SetLayerName(8, "Ground");
    LayerMask::SetLayerName(9, "Bonus");
    auto* ground = Make<BoxCollider>("Ground", {0, -0.5f, 0});
    ground->size = {50, 1, 50};
    ground->gameObject()->SetLayer(8);
    auto* bonus = Make<SphereCollider>("Bonus", {2, 1, 0});
    bonus->gameObject()->SetLayer(9);

    const Ray down{{2, 10, 0}, {0, -1, 0}};
    struct Case {
        LayerMask mask;
        float maxDistance;
        const char* hitName;
        float distance;
    };
    // The ground's top is at -0.5 + 0.5 = 0, so the ray from height 10 travels 10. The bonus ends
    // at 1 + 0.5 = 1.5, giving 8.5, and wins as the nearer hit when both layers are allowed. A
    // limit of 5 stops short of the ground, and an empty mask hits nothing.
    const std::vector<Case> cases = {
        {LayerMask::GetMask({"Ground"}), 100, "Ground", 10},
        {LayerMask::GetMask({"Bonus"}), 100, "Bonus", 8.5f},
        {LayerMask::GetMask({"Ground", "Bonus"}), 100, "Bonus", 8.5f},
        {LayerMask::GetMask({"Ground"}), 5, nullptr, 0},
        {LayerMask{}, 100, nullptr, 0},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(down, c.maxDistance, c.mask, hit);
        ASSERT_EQ(found, c.hitName != nullptr) << c.mask.value;
        if (found) {
            EXPECT_EQ(hit.collider->name(), c.hitName);
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
            // The ray points straight down from height 10, so the hit's height is 10 minus the
            // distance, for example 1.5 on the bonus.
            EXPECT_NEAR(hit.point.y, 10 - c.distance, 1e-4f);
        }
    }
}
