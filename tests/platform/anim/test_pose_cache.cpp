// The shared pose cache: models in one pose share one mesh, every change of tint, material,
// animation or time shows on the next mesh (and equals what a model without the cache
// builds), the byte budget holds, and a recycled pose is noticed by the model that showed it.

#include "platform/anim/AnimTypes.h"
#include "platform/anim/PoseCache.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SpareMeshes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class PoseCacheTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAnimTypes();
        PoseCache::Shared().Clear();
        PoseCache::Shared().SetEnabled(true);
        PoseCache::Shared().SetBudget(PoseCache::kDefaultBudget);
        PoseCache::Shared().ResetCounters();
        SpareMeshes::Shared().Clear();
    }
    void TearDown() override {
        PoseCache::Shared().SetEnabled(true);
        PoseCache::Shared().SetBudget(PoseCache::kDefaultBudget);
        PoseCache::Shared().Clear();
        EngineFixture::TearDown();
    }

    SkeletonAnimation* Model(const std::string& id) {
        auto tpl = Resources::Load<Template>("Dino/Dino" + id);
        EXPECT_TRUE(tpl) << "Dino/Dino" << id;
        if (!tpl) return nullptr;
        return Instantiate(*tpl)->GetComponent<SkeletonAnimation>();
    }

    // The mesh the model shows with the cache off: built from its exact pose. Turning the cache
    // off drops every mesh it held.
    static SkeletonMesh Uncached(SkeletonAnimation& m) {
        PoseCache::Shared().SetEnabled(false);
        SkeletonMesh mesh = m.CurrentMesh();
        PoseCache::Shared().SetEnabled(true);
        return mesh;
    }
};

// Same triangles, positions within `tolerance` model units, colours exact.
::testing::AssertionResult SameMesh(const SkeletonMesh& a, const SkeletonMesh& b, float tolerance = 1e-4f) {
    if (a.vertices.size() != b.vertices.size() || !std::ranges::equal(a.Indices(), b.Indices()) ||
        a.batches.size() != b.batches.size())
        return ::testing::AssertionFailure()
               << "different topology: " << a.vertices.size() << " vs " << b.vertices.size() << " vertices";
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const SkeletonVertex &x = a.vertices[i], &y = b.vertices[i];
        if (!(x.color == y.color)) return ::testing::AssertionFailure() << "colour differs at vertex " << i;
        if (glm::any(glm::greaterThan(glm::abs(x.position - y.position), glm::vec2(tolerance))))
            return ::testing::AssertionFailure() << "position differs at vertex " << i;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(PoseCacheTest, ModelsInOnePoseShareOneMesh) {
    SkeletonAnimation* a = Model("1002");
    SkeletonAnimation* b = Model("1002");
    ASSERT_TRUE(a && b);
    Frames(1);
    const SkeletonMesh& ma = a->CurrentMesh();
    const SkeletonMesh& mb = b->CurrentMesh();
    EXPECT_EQ(&ma, &mb);
    const PoseCacheStats& s = PoseCache::Shared().stats();
    EXPECT_EQ(s.misses, 1u);
    EXPECT_EQ(s.hits, 1u);
    EXPECT_GE(s.bytes, ma.vertices.size() * sizeof(SkeletonVertex));
    const SkeletonMesh shared = ma; // turning the cache off drops what it holds
    EXPECT_TRUE(SameMesh(shared, Uncached(*a)));
}

// The poses of a walk cycle move vertices, not triangles: they keep one index list between
// them, and each still draws as its own uncached pose.
TEST_F(PoseCacheTest, PosesOfOneAnimationShareTheirTriangles) {
    SkeletonAnimation* m = Model("1004");
    ASSERT_TRUE(m);
    m->autoUpdate = false;
    m->state()->mixDuration = 0;
    ASSERT_TRUE(m->SetAnimation(0, "Move", true));
    PoseCache& cache = PoseCache::Shared();
    cache.Clear();
    for (int i = 0; i < 6; ++i) {
        m->Advance(1.0f / 60.0f);
        const SkeletonMesh pose = m->CurrentMesh();
        ASSERT_TRUE(pose.sharedIndices);
        EXPECT_TRUE(SameMesh(pose, Uncached(*m))) << "step " << i;
    }
    for (int i = 0; i < 6; ++i) {
        m->Advance(1.0f / 60.0f);
        m->CurrentMesh();
    }
    EXPECT_EQ(cache.stats().entries, 6u);
    EXPECT_LT(cache.stats().indexLists, cache.stats().entries);
}

// Every change a model can go through shows on its next mesh, the same as without the cache.
TEST_F(PoseCacheTest, EveryChangeShowsOnTheNextMesh) {
    struct Case {
        const char* what;
        std::function<void(SkeletonAnimation&)> change;
    };
    const std::vector<Case> cases = {
        {"tint",
         [](SkeletonAnimation& m) {
             m.tint = {1, 0.2f, 0.2f, 1};
         }},
        {"grey look", [](SkeletonAnimation& m) { m.SetMaterialOverride(SkeletonMaterial::Grey()); }},
        {"hit flash",
         [](SkeletonAnimation& m) {
             SkeletonMaterial flash;
             flash.flash = {1, 0, 0, 0.6f};
             m.SetMaterialOverride(flash);
         }},
        {"animation",
         [](SkeletonAnimation& m) {
             m.state()->mixDuration = 0;
             m.SetAnimation(0, "Die", false);
         }},
        {"time", [](SkeletonAnimation& m) { m.Advance(0.25f); }},
        {"track cleared", [](SkeletonAnimation& m) { m.ClearTrack(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkeletonAnimation* m = Model("1005");
        ASSERT_TRUE(m);
        m->autoUpdate = false;
        m->Advance(0.3f);
        const SkeletonMesh before = m->CurrentMesh();
        c.change(*m);
        const SkeletonMesh after = m->CurrentMesh(); // a copy: turning the cache off drops it
        EXPECT_FALSE(SameMesh(before, after)) << "the change did not show";
        EXPECT_TRUE(SameMesh(after, Uncached(*m)));
        m->gameObject()->SetActive(false);
    }
}

TEST_F(PoseCacheTest, TheBudgetHoldsAndRecycledPosesAreNoticed) {
    SkeletonAnimation* paused = Model("1004");
    SkeletonAnimation* walker = Model("1004");
    ASSERT_TRUE(paused && walker);
    paused->autoUpdate = walker->autoUpdate = false;
    walker->state()->mixDuration = 0; // no cross-fade: every step is a cacheable pose
    ASSERT_TRUE(walker->SetAnimation(0, "Move", true));
    Frames(1);
    const SkeletonMesh pausedPose = paused->CurrentMesh();
    PoseCache& cache = PoseCache::Shared();
    const size_t onePose = cache.stats().bytes;
    // Room for two and a half poses; the paused model's pose has not been used for a while.
    cache.SetBudget(onePose * 5 / 2);
    Frames(static_cast<int>(PoseCache::kKeepFrames) + 1);
    std::vector<SkeletonMesh> walked;
    for (int i = 0; i < 8; ++i) {
        walker->Advance(1.0f / 60.0f);
        walked.push_back(walker->CurrentMesh());
        Frames(1);
    }
    // The old pose made room; once every pose held was recent, new ones were not cached.
    EXPECT_EQ(cache.stats().evictions, 1u);
    EXPECT_GT(cache.stats().refused, 0u);
    EXPECT_LE(cache.stats().bytes, cache.budget() + 2 * onePose);
    // Not cached or not, the walker showed the sampled pose of each step.
    for (size_t i = 1; i < walked.size(); ++i) EXPECT_FALSE(SameMesh(walked[i - 1], walked[i])) << i;
    // The paused model's pose was recycled for a walking one; it must still show its own.
    EXPECT_TRUE(SameMesh(paused->CurrentMesh(), pausedPose));
}

// A larger pose taking a smaller one's place must not carry the cache past its budget: older
// poses give way, and the pose shown is still the right one.
TEST_F(PoseCacheTest, ALargerPoseInASmallerOnesPlaceKeepsTheBudget) {
    SkeletonAnimation *small = nullptr, *large = nullptr;
    size_t fewest = SIZE_MAX, most = 0;
    for (const char* id : {"1001", "1003", "1005", "1007", "1009", "1011", "2003", "2007"}) {
        SkeletonAnimation* m = Model(id);
        ASSERT_TRUE(m);
        m->autoUpdate = false;
        m->state()->mixDuration = 0;
        ASSERT_TRUE(m->SetAnimation(0, "Move", true));
        const size_t n = m->CurrentMesh().vertices.size();
        if (n < fewest) fewest = n, small = m;
        if (n > most) most = n, large = m;
    }
    ASSERT_GT(most, fewest + fewest / 4) << "the models should differ in size";
    for (SkeletonAnimation* m : {small, large}) m->gameObject()->SetActive(false);
    small->gameObject()->SetActive(true);
    PoseCache& cache = PoseCache::Shared();
    cache.Clear();
    for (int i = 0; i < 8; ++i) {
        small->Advance(1.0f / 60.0f);
        small->CurrentMesh();
        Frames(1);
    }
    small->gameObject()->SetActive(false);
    cache.SetBudget(cache.stats().bytes); // full of poses unused for a while
    Frames(static_cast<int>(PoseCache::kKeepFrames) + 1);
    large->gameObject()->SetActive(true);
    for (int i = 0; i < 3; ++i) {
        large->Advance(1.0f / 60.0f);
        large->CurrentMesh();
        // While old poses are left to give way, the budget holds.
        if (cache.stats().entries > static_cast<size_t>(i + 1)) {
            EXPECT_LE(cache.stats().bytes, cache.budget()) << "step " << i;
        }
        Frames(1);
    }
    EXPECT_GT(cache.stats().evictions, 0u);
    const SkeletonMesh shown = large->CurrentMesh();
    EXPECT_TRUE(SameMesh(shown, Uncached(*large)));
}

TEST_F(PoseCacheTest, ACrossFadeIsBuiltFromTheExactPose) {
    SkeletonAnimation* m = Model("1003");
    ASSERT_TRUE(m);
    m->autoUpdate = false;
    m->Advance(0.2f);
    ASSERT_TRUE(m->SetAnimation(0, "Move", true)); // fades from Idle
    m->Advance(0.03f);
    const uint64_t misses = PoseCache::Shared().stats().misses;
    const SkeletonMesh fading = m->CurrentMesh();
    EXPECT_EQ(PoseCache::Shared().stats().misses, misses);
    EXPECT_TRUE(SameMesh(fading, Uncached(*m), 0));
}

// A model builds a cross-fade in buffers it takes from the spares and puts them back once it
// draws a cached pose again; the next model to fade reuses them, and shows its own pose, not
// what the buffers held.
TEST_F(PoseCacheTest, ACrossFadeReusesTheBuffersAnEarlierOneGaveBack) {
    auto startFade = [](SkeletonAnimation& m, float idle) {
        m.autoUpdate = false;
        m.Advance(idle);
        ASSERT_TRUE(m.SetAnimation(0, "Move", true)); // fades from Idle
        m.Advance(0.03f);
    };
    SkeletonAnimation* first = Model("1003");
    SkeletonAnimation* second = Model("1003");
    ASSERT_TRUE(first && second);
    SpareMeshes& spares = SpareMeshes::Shared();

    startFade(*first, 0.2f);
    const SkeletonVertex* buffer = first->CurrentMesh().vertices.data();
    EXPECT_EQ(spares.spareCount(), 0u);
    first->Advance(2.0f); // the fade is over: a cached pose again
    const SkeletonMesh& settled = first->CurrentMesh();
    EXPECT_NE(settled.vertices.data(), buffer);
    EXPECT_EQ(spares.spareCount(), 1u);

    startFade(*second, 0.45f);
    const SkeletonMesh fading = second->CurrentMesh();
    EXPECT_EQ(second->CurrentMesh().vertices.data(), buffer);
    EXPECT_EQ(spares.spareCount(), 0u);
    EXPECT_TRUE(SameMesh(fading, Uncached(*second), 0));
}
