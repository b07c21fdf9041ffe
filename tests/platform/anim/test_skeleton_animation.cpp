// The SkeletonAnimation component: templates, frame and manual time, material overrides,
// the mesh it gives the renderer, and the generated models of every character.

#include "AnimTestSupport.h"

#include "platform/anim/AnimTypes.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonMeshBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

#include <set>

using namespace Engine;

namespace {

// Runs a skeleton model the way a scene does: a character template is loaded and instantiated,
// then time reaches its animation state through frames or manual steps, and the tests read the
// result from the current mesh. Mesh contents, bounds and version numbers stand in for what would
// be drawn. A version that stays the same means the pose did not change, while a new one means the
// mesh must be taken again. Tint and material overrides work on the colours, and one test calls
// the mesh builder directly to check exact values. Models come from a helper that may return null,
// so tests assert on it first.
class SkeletonAnim : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAnimTypes();
    }

    // Returns null after recording a failure when the template is absent. An ASSERT macro cannot
    // be used here because it returns void, so the caller has to stop its own test.
    SkeletonAnimation* Model(const std::string& id) {
        auto tpl = Resources::Load<Template>("Dino/Dino" + id);
        EXPECT_TRUE(tpl) << "Dino/Dino" << id;
        if (!tpl) return nullptr;
        return Instantiate(*tpl)->GetComponent<SkeletonAnimation>();
    }

    // Adds up the colours of the whole mesh, alpha included, so two states can be compared by one
    // vector without keeping a copy of the first mesh.
    static glm::vec4 ColourSum(const SkeletonMesh& mesh) {
        glm::vec4 sum(0.0f);
        for (const auto& v : mesh.vertices) sum += v.color.ToFloat();
        return sum;
    }
};

// Combines two looks with eleven numbers: 1 * 1000 + 1 = 1001 up to 1011, then 2001 up to 2011, 22
// ids in all.
std::vector<int> AllCharacterIds() {
    std::vector<int> ids;
    for (int look = 1; look <= 2; ++look)
        for (int s = 1; s <= 11; ++s) ids.push_back(look * 1000 + s);
    return ids;
}

} // namespace

TEST_F(SkeletonAnim, TemplateStartsItsAnimationAndFollowsScaledTime) {
    SkeletonAnimation* m = Model("1001");
    ASSERT_TRUE(m);
    Frames(1);
    EXPECT_EQ(m->CurrentAnimation(), "Idle");
    // Later checks compare against this start value, so whatever the first frame added does not
    // matter.
    const float t0 = m->state()->GetCurrent(0)->time;
    Frames(3);
    EXPECT_NEAR(m->state()->GetCurrent(0)->time - t0, 3 * kDt, 1e-4f);
    // With the scale at zero the next three frames must add nothing, so the expected difference
    // stays at 3 * kDt. The scale is set through a static call and is put back at the end.
    Time::SetTimeScale(0);
    Frames(3);
    EXPECT_NEAR(m->state()->GetCurrent(0)->time - t0, 3 * kDt, 1e-4f);
    Time::SetTimeScale(1);
}

TEST_F(SkeletonAnim, ManualAdvanceMovesAPausedPreview) {
    SkeletonAnimation* m = Model("1003");
    ASSERT_TRUE(m);
    m->autoUpdate = false;
    // The model's own time scale also applies to manual steps: 0.05 * 2 gives the 0.1 expected
    // below. Frames(5) adds nothing because automatic updates are off.
    m->timeScale = 2;
    ASSERT_TRUE(m->SetAnimation(0, "Move", true));
    Frames(5);
    EXPECT_FLOAT_EQ(m->state()->GetCurrent(0)->time, 0.0f);
    // Keep the number, not the mesh reference: the mesh behind a reference may be rebuilt by the
    // next call.
    const uint64_t before = m->CurrentMesh().version;
    m->Advance(0.05f);
    EXPECT_NEAR(m->state()->GetCurrent(0)->time, 0.1f, 1e-6f);
    EXPECT_NE(m->CurrentMesh().version, before);
}

TEST_F(SkeletonAnim, DieIsOneShotFadesOutAndReportsItsEnd) {
    SkeletonAnimation* m = Model("1005");
    ASSERT_TRUE(m);
    std::string ended;
    m->SetCompleteHandler([&](int, const std::string& name) { ended = name; });
    ASSERT_TRUE(m->SetAnimation(0, "Die", false));
    // The end must fall after the seventh frame and no later than the tenth, so these counts
    // depend on both kDt and the length of the Die animation.
    Frames(7);
    EXPECT_FALSE(m->IsComplete());
    Frames(3);
    EXPECT_TRUE(m->IsComplete());
    EXPECT_EQ(ended, "Die");
    EXPECT_TRUE(m->CurrentMesh().vertices.empty()); // faded out completely
}

TEST_F(SkeletonAnim, GreyOverrideTurnsEveryColourGreyAndClearingRestores) {
    SkeletonAnimation* m = Model("1007");
    ASSERT_TRUE(m);
    const glm::vec4 original = ColourSum(m->CurrentMesh());
    m->SetMaterialOverride(SkeletonMaterial::Grey());
    EXPECT_TRUE(m->HasMaterialOverride());
    for (const auto& v : m->CurrentMesh().vertices) {
        EXPECT_EQ(v.color.r, v.color.g);
        EXPECT_EQ(v.color.g, v.color.b);
    }
    m->ClearMaterialOverrides();
    const glm::vec4 restored = ColourSum(m->CurrentMesh());
    EXPECT_NEAR(glm::length(restored - original), 0.0f, 1e-3f);
}

TEST_F(SkeletonAnim, TintStaysUnderTheOverride) {
    SkeletonAnimation* m = Model("1002");
    ASSERT_TRUE(m);
    // The tint multiplies, so a zero channel gives exactly 0 and needs no tolerance.
    m->tint = {1, 0, 0, 1};
    for (const auto& v : m->CurrentMesh().vertices) EXPECT_EQ(v.color.g, 0);
    // The order matters: grey first gives (g, g, g), and the red tint leaves (g, 0, 0). Tinting
    // first and greying afterwards would spread the red into blue as well.
    m->SetMaterialOverride(SkeletonMaterial::Grey());
    // Grey first, then the tint: still nothing but red.
    for (const auto& v : m->CurrentMesh().vertices) EXPECT_EQ(v.color.b, 0);
}

TEST_F(SkeletonAnim, ColourSwapsAndFlashReplaceAuthoredColours) {
    auto data = AnimTest::ArmSkeleton();
    SkeletonPose pose(data);
    SkeletonMeshBuilder builder;
    SkeletonMesh mesh;
    SkeletonMaterial m;
    // The source colour has to match the authored fill, whose green is 128 of 255, so the swap is
    // written with the same fraction.
    m.swaps.push_back({glm::vec3(1.0f, 128 / 255.0f, 0.0f), glm::vec3(0, 0, 1)});
    builder.Build(pose, m, mesh);
    ASSERT_FALSE(mesh.vertices.empty());
    // Fill vertices come before outline vertices in the mesh, which is why front and back pick out
    // one of each.
    EXPECT_EQ(mesh.vertices.front().color, (VertexColor{0, 0, 255, 255})); // the fill, swapped
    EXPECT_EQ(mesh.vertices.back().color.r, 32);                           // the outline, untouched
    m.swaps.clear();
    // Alpha is the strength of the flash. With the swap gone the fill's blue is 0 again, and
    // halfway to white is 127.5, stored as 128.
    m.flash = {1, 1, 1, 0.5f};
    builder.Build(pose, m, mesh);
    EXPECT_EQ(mesh.vertices.front().color.b, 128);
}

TEST_F(SkeletonAnim, SteadyStateMeshBuildsReuseTheirBuffers) {
    SkeletonAnimation* m = Model("2011");
    ASSERT_TRUE(m);
    m->SetMaterialOverride(SkeletonMaterial::Grey());
    ASSERT_TRUE(m->SetAnimation(0, "Move", true));
    Frames(10); // every pose of the cycle has been shown once
    // This reference is held across the loop and read again at the end. A vector that had to grow
    // would show a new data pointer or capacity.
    const SkeletonMesh& mesh = m->CurrentMesh();
    const auto* vertices = mesh.vertices.data();
    const auto* indices = mesh.indices.data();
    const size_t vcap = mesh.vertices.capacity(), icap = mesh.indices.capacity(), bcap = mesh.batches.capacity();
    uint64_t version = mesh.version;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const SkeletonMesh& now = m->CurrentMesh();
        // A new version on every frame proves that the pose kept moving, so the unchanged buffers
        // are not just those of a model standing still.
        EXPECT_NE(now.version, version);
        version = now.version;
    }
    EXPECT_EQ(mesh.vertices.data(), vertices);
    EXPECT_EQ(mesh.indices.data(), indices);
    EXPECT_EQ(mesh.vertices.capacity(), vcap);
    EXPECT_EQ(mesh.indices.capacity(), icap);
    EXPECT_EQ(mesh.batches.capacity(), bcap);
}

TEST_F(SkeletonAnim, UnchangedPoseKeepsTheMeshVersion) {
    SkeletonAnimation* m = Model("1001");
    ASSERT_TRUE(m);
    m->autoUpdate = false;
    const uint64_t v = m->CurrentMesh().version;
    Frames(2);
    EXPECT_EQ(m->CurrentMesh().version, v);
}

TEST_F(SkeletonAnim, MissingSkeletonDrawsNothingAndSaysSo) {
    // Capturing starts before the component exists, so the message is caught whichever later step
    // logs it.
    LogCapture log;
    GameObject* go = GameObject::Create("Ghost");
    auto* m = go->AddComponent<SkeletonAnimation>();
    m->skeleton = "Skeletons/9999";
    Frames(1);
    EXPECT_TRUE(m->CurrentMesh().vertices.empty());
    EXPECT_FALSE(m->SetAnimation(0, "Idle", true));
    EXPECT_TRUE(log.Contains("no skeleton data 'Skeletons/9999'")) << log.Text();
}

TEST_F(SkeletonAnim, BonePositionIsMirroredWhenFacingLeft) {
    SkeletonAnimation* m = Model("1011");
    ASSERT_TRUE(m);
    const auto right = m->BonePosition("head");
    ASSERT_TRUE(right);
    m->flipX = true;
    const auto left = m->BonePosition("head");
    ASSERT_TRUE(left);
    EXPECT_FLOAT_EQ(left->x, -right->x);
    // An unknown bone gives an empty result instead of a default position.
    EXPECT_FALSE(m->BonePosition("wing"));
}

// The generated models: every character loads, has its three animations with the agreed
// lengths, stands on the ground, and the eleven species look different from each other.
TEST_F(SkeletonAnim, EveryCharacterHasItsModelAndAnimations) {
    // Each channel is cut to steps of 0.05, so 0.52 and 0.54 both become 10 and count as one
    // colour. Only clearly different bodies add an entry.
    std::set<std::array<int, 3>> bodyColours;
    for (int id : AllCharacterIds()) {
        SCOPED_TRACE(id);
        SkeletonAnimation* m = Model(std::to_string(id));
        ASSERT_TRUE(m);
        const SkeletonData* data = m->skeletonData();
        ASSERT_TRUE(data);
        ASSERT_TRUE(data->FindAnimation("Idle"));
        ASSERT_TRUE(data->FindAnimation("Move"));
        ASSERT_TRUE(data->FindAnimation("Die"));
        EXPECT_NEAR(data->FindAnimation("Idle")->duration, 1.2f, 0.15f);
        EXPECT_NEAR(data->FindAnimation("Move")->duration, 0.6f, 0.1f);
        EXPECT_NEAR(data->FindAnimation("Die")->duration, 0.8f, 0.1f);
        // Works in both directions: ids from 2001 must have the extra animation, and the plain
        // ones must not.
        EXPECT_EQ(data->FindAnimation("Aura") != nullptr, id > 2000) << "special looks pulse";
        const SkeletonMesh& mesh = m->CurrentMesh();
        EXPECT_LT(mesh.boundsMin.y, 0.02f); // the ground shadow is at the feet
        EXPECT_GT(mesh.boundsMax.y, 0.5f);
        const int body = data->FindSlot("body");
        // Stop on a negative index here, as the cast to size_t below would turn it into a huge
        // one.
        ASSERT_GE(body, 0);
        const glm::vec4 c = data->slots[static_cast<size_t>(body)].attachments[0].fill;
        bodyColours.insert({int(c.r * 20), int(c.g * 20), int(c.b * 20)});
    }
    // Eleven distinct plain body colours; specials are gold or violet.
    EXPECT_GE(bodyColours.size(), 13u);
}
