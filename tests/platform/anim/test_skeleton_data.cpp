// Loading skeleton data: what is accepted, and that bad data fails with a message that names
// the place and the problem.

#include "AnimTestSupport.h"

#include "platform/anim/Triangulate.h"

#include <cmath>

using namespace Engine;

namespace {

// Feeds skeleton JSON to the parser and checks both outcomes: a table of faulty documents must
// fail with a message naming the place, and sound ones must yield the expected bones, slots,
// durations and skin weights. Each table row becomes its own parameterised test. The remaining
// tests call the polygon code directly, checking the triangles of a filled outline and the band
// drawn along its edge.
struct BadCase {
    const char* what;
    const char* json;
    const char* message; // fragment of the expected error
};

// Messages are matched as fragments, so a row may give only the end of a path. Indices in paths
// count from zero: the second bone is /bones/1. Keep one mistake per row, since a second one could
// be reported in its place. The misspelt key in the "unknown key" row is the mistake under test.
const BadCase kBadCases[] = {
    {"missing parent", R"({"bones": [{"name": "root"}, {"name": "leg", "parent": "hips"}]})",
     "Test/Arm.json: /bones/1/parent: no bone named 'hips' before this one"},
    {"parent after child",
     R"({"bones": [{"name": "root"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "root"}]})",
     "/bones/1/parent: no bone named 'b'"},
    {"second root", R"({"bones": [{"name": "root"}, {"name": "other"}]})",
     "/bones/1: only the first bone may be without a parent"},
    {"duplicate bone", R"({"bones": [{"name": "root"}, {"name": "root", "parent": "root"}]})",
     "a second bone named 'root'"},
    {"unknown key", R"({"bones": [{"name": "root", "rotaton": 5}]})", "/bones/0/rotaton: unknown key"},
    {"slot on missing bone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "tail"}]})",
     "/slots/0/bone: no bone named 'tail'"},
    {"setup attachment missing",
     R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "x"}]})",
     "/slots/0/attachment: the slot has no attachment named 'x'"},
    {"bad colour",
     R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachments": {"a": {"vertices": [0,0,1,0,0,1], "fill": "red"}}}]})",
     "/slots/0/attachments/a/fill: expected a colour"},
    {"odd vertex list",
     R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachments": {"a": {"vertices": [0,0,1,0,0]}}}]})",
     "/slots/0/attachments/a/vertices: expected an even-length array"},
    {"skin on missing bone",
     R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachments": {"a": {"vertices": [0,0,1,0,0,1], "skin": [["root",1],["root",1],["tail",1]]}}}]})",
     "/slots/0/attachments/a/skin/2: no bone named 'tail'"},
    {"animation of missing bone",
     R"({"bones": [{"name": "root"}], "animations": {"Idle": {"bones": {"head": {"rotate": [{"time": 0, "angle": 1}]}}}}})",
     "/animations/Idle/bones/head: no bone named 'head'"},
    {"keys out of order",
     R"({"bones": [{"name": "root"}], "animations": {"Idle": {"bones": {"root": {"rotate": [{"time": 1, "angle": 1}, {"time": 0.5, "angle": 2}]}}}}})",
     "/animations/Idle/bones/root/rotate/1/time: keys must be in time order"},
    {"unknown curve",
     R"({"bones": [{"name": "root"}], "animations": {"Idle": {"bones": {"root": {"rotate": [{"time": 0, "angle": 1, "curve": "bouncy"}]}}}}})",
     "/curve: expected linear, stepped, easeIn, easeOut or easeInOut"},
    {"switch to missing attachment",
     R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], "animations": {"Die": {"slots": {"s": {"attachment": [{"time": 0, "name": "dead"}]}}}}})",
     "slot 's' has no attachment 'dead'"},
    {"duration shorter than keys",
     R"({"bones": [{"name": "root"}], "animations": {"Idle": {"duration": 0.5, "bones": {"root": {"rotate": [{"time": 1, "angle": 1}]}}}}})",
     "/animations/Idle/duration: shorter than its last key"},
};

class BadSkeleton : public ::testing::TestWithParam<BadCase> {};

} // namespace

TEST_P(BadSkeleton, FailsWithPlaceAndReason) {
    std::string error;
    // The result converts to false on failure, and the reason arrives through the string passed
    // in.
    EXPECT_FALSE(AnimTest::Parse(GetParam().json, &error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// GoogleTest accepts only letters, digits and underscores in these names, so "missing parent"
// becomes missing_parent. Names must stay unique after this, so two rows may not differ in
// punctuation alone.
INSTANTIATE_TEST_SUITE_P(Cases, BadSkeleton, ::testing::ValuesIn(kBadCases), [](const auto& info) {
    std::string n = info.param.what;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST(SkeletonData, ReadsBonesSlotsAndAnimations) {
    auto data = AnimTest::ArmSkeleton();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 2u);
    // Parents are stored as indices into the bone list, and 0 is the root.
    EXPECT_EQ(data->bones[1].parent, 0);
    // The setup transform is in model space: the second bone starts one unit along x.
    EXPECT_FLOAT_EQ(data->setupWorld[1].tx, 1.0f);
    ASSERT_EQ(data->slots.size(), 1u);
    // The setup attachment is resolved from its name to an index in the slot's own list.
    EXPECT_EQ(data->slots[0].attachment, 0);
    EXPECT_EQ(data->slots[0].attachments[1].name, "fist");
    // The authored channel is a byte, and 128 / 255 is about 0.502, so comparing with 0.5 would
    // fail.
    EXPECT_NEAR(data->slots[0].attachments[0].fill.g, 128.0f / 255.0f, 1e-6f);
    // Durations default to the last key.
    EXPECT_FLOAT_EQ(data->FindAnimation("Turn")->duration, 1.0f);
    EXPECT_FLOAT_EQ(data->FindAnimation("Grab")->duration, 0.5f);
    EXPECT_EQ(data->FindAnimation("Walk"), nullptr);
}

TEST(SkeletonData, SkinnedVerticesFollowEachBoneFromTheSlotBonesSpace) {
    // The slot hangs on `a` at x = 1; a vertex given at (1, 0) in a's space lies at x = 2 in
    // the model and so at x = 0 in the space of `b`, which sits at x = 2.
    auto data = AnimTest::Parse(
        R"({"bones": [{"name": "root"}, {"name": "a", "parent": "root", "x": 1}, {"name": "b", "parent": "a", "x": 1}],
      "slots": [{"name": "s", "bone": "a", "attachment": "t", "attachments": {"t": {"vertices": [0,0, 1,0, 1,1],
        "skin": [["a", 1], ["a", 1, "b", 3], ["b", 2]]}}}]})");
    ASSERT_TRUE(data);
    const Attachment& t = data->slots[0].attachments[0];
    // One more offset than there are vertices: the influences of vertex i run from entry i up to
    // entry i + 1. With 1, 2 and 1 influences the offsets are 0, 1, 3 and 4.
    ASSERT_EQ(t.influenceStart.size(), 4u);
    // Offset 1 plus 1 selects the second influence of the middle vertex, the one on `b`.
    const VertexInfluence& mixedB = t.influences[t.influenceStart[1] + 1];
    EXPECT_EQ(mixedB.bone, 2);
    EXPECT_NEAR(mixedB.local.x, 0.0f, 1e-6f);
    // The weights 1 and 3 add up to 4, so this share is 3 / 4.
    EXPECT_NEAR(mixedB.weight, 0.75f, 1e-6f); // weights are normalised
    // A lone weight of 2 is divided by itself and becomes 1.
    EXPECT_NEAR(t.influences[t.influenceStart[2]].weight, 1.0f, 1e-6f);
}

TEST(Triangulate, ConcaveOutlineIsCoveredExactlyOnce) {
    // An L shape, clockwise: the triangles' areas add up to the outline's area.
    const std::vector<glm::vec2> l = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    std::vector<uint32_t> idx;
    ASSERT_TRUE(TriangulatePolygon(l, idx));
    // An outline of n corners splits into n - 2 triangles: six corners give four triangles and 12
    // indices. Asserting this first also keeps the loop's i + 2 in range.
    ASSERT_EQ(idx.size(), 3u * (l.size() - 2));
    float area = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
        const glm::vec2 a = l[idx[i]], b = l[idx[i + 1]], c = l[idx[i + 2]];
        // Twice the signed area, positive for a counter-clockwise triangle. The outline runs
        // clockwise, so the winding must have been turned.
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(cross, 0.0f) << "triangles come out counter-clockwise";
        area += cross * 0.5f;
    }
    // The L is a 2 by 2 square without a 1 by 1 corner: 4 - 1 = 3. With every area positive, a gap
    // cannot be hidden by a negative triangle.
    EXPECT_NEAR(area, 3.0f, 1e-5f);
}

TEST(Triangulate, DegenerateOutlinesAreRefused) {
    std::vector<uint32_t> idx;
    // Two of the three corners coincide, so the outline encloses no area. The call must then
    // return false and leave no indices behind.
    EXPECT_FALSE(TriangulatePolygon(std::vector<glm::vec2>{{0, 0}, {0, 0}, {1, 1}}, idx));
    EXPECT_TRUE(idx.empty());
}

TEST(Triangulate, StrokeBandIsCentredOnTheOutline) {
    const std::vector<glm::vec2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // The caller sizes the band: two points per corner, so 4 * 2 = 8.
    std::vector<glm::vec2> band(8);
    std::vector<uint32_t> idx;
    // The last argument is added to each index, so the band can follow 10 vertices already in a
    // mesh. The lowest index must therefore be 10.
    StrokeOutline(square, true, 0.2f, band, idx, 10);
    // A closed outline has four sides, each made of two triangles: 4 * 6 = 24. Left open it would
    // have only three.
    EXPECT_EQ(idx.size(), 4u * 6u);
    EXPECT_EQ(*std::min_element(idx.begin(), idx.end()), 10u);
    // A right-angle corner is mitred: its two band points lie 0.1 * sqrt(2) from it.
    EXPECT_NEAR(glm::length(band[0] - square[0]), 0.1f * std::sqrt(2.0f), 1e-5f);
    // Both points of the pair lie equally far from the corner, which is what centres the band on
    // it.
    EXPECT_NEAR(glm::length(band[1] - square[0]), 0.1f * std::sqrt(2.0f), 1e-5f);
}
