// Transform hierarchy: world/local conversions, reparenting and sibling order.

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

#include <cmath>
#include <functional>
#include <vector>

using namespace Engine;

namespace {

// Checks transform trees by changing one node and reading another: conversions between world and
// local space, reparenting, sibling order, path lookup, and whether values kept between calls
// follow changes higher up. Expected values are mostly worked out by hand; the last two tests
// instead compare with a rotation composed from the local ones and with the full matrix. Vectors
// are compared within a small tolerance, except in the last test, which asks for equal floats.
class TransformTest : public EngineTest::EngineFixture {};

// Allows 1e-4 per component, since turning by angles such as 90° leaves rounding errors that an
// exact comparison would reject. It prints both vectors because the check itself only yields true
// or false.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

// Reads the children by index, so the list shows their sibling order.
std::vector<std::string> ChildNames(Transform* t) {
    std::vector<std::string> names;
    for (int i = 0; i < t->childCount(); ++i) names.push_back(t->GetChild(i)->name());
    return names;
}

} // namespace

TEST_F(TransformTest, WorldFollowsParentAndBack) {
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("C", parent)->transform();
    child->SetLocalPosition({0, 0, 1});

    // +Z rotated 90° about Y points along +X, scaled by 2.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    // The way back: 12 - 10 = 2 along X, turned back onto +Z, then divided by the scale of 2 gives
    // 1.
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});

    child->SetPosition({10, 4, 0});
    // The offset from the parent is (0, 4, 0). A turn about Y leaves it alone and the scale of 2
    // halves it.
    ExpectNear(child->localPosition(), {0, 2, 0});

    // Moving the parent moves the cached world position of the child.
    parent->SetLocalPosition({0, 0, 0});
    ExpectNear(child->position(), {0, 4, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocal) {
    Transform* a = GameObject::Create("A")->transform();
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalScale({2, 2, 2});
    Transform* b = GameObject::Create("B")->transform();
    b->SetLocalPosition({1, 1, 1});

    b->SetParent(a, true);
    ExpectNear(b->position(), {1, 1, 1});
    // Keeping the world position means solving for the local one: (1 - 5) / 2 = -2 for x and 1 / 2
    // = 0.5 for y and z. The local scale must drop to 0.5 for the world scale to stay 1.
    ExpectNear(b->localPosition(), {-2, 0.5f, 0.5f});
    ExpectNear(b->lossyScale(), {1, 1, 1});

    b->SetParent(nullptr, false);
    // With false the local values stay as they are, and without a parent they are the world
    // values, so the object jumps.
    ExpectNear(b->position(), {-2, 0.5f, 0.5f});
    EXPECT_EQ(b->parent(), nullptr);
}

// A loop in the tree would leave walks up through parent() without an end. Both forms, under a
// child and under itself, are logged and leave the tree unchanged.
TEST_F(TransformTest, ReparentingIntoOwnSubtreeIsRefused) {
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B", a)->transform();
    LogCapture log;
    a->SetParent(b);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_TRUE(log.Contains("cannot become a child"));
}

TEST_F(TransformTest, SiblingOrder) {
    Transform* p = GameObject::Create("P")->transform();
    for (const char* n : {"a", "b", "c", "d"}) GameObject::Create(n, p);

    struct Step {
        const char* child;
        std::function<void(Transform*)> op;
        std::vector<std::string> expected;
    };
    // The steps share one parent, so each starts from the order the last one left. The index
    // counts after the child is taken out: a moved to 2 in a b c d gives b c a d. 99 ends up last
    // and -5 first.
    const std::vector<Step> steps = {
        {"d", [](Transform* t) { t->SetAsFirstSibling(); }, {"d", "a", "b", "c"}},
        {"d", [](Transform* t) { t->SetAsLastSibling(); }, {"a", "b", "c", "d"}},
        {"a", [](Transform* t) { t->SetSiblingIndex(2); }, {"b", "c", "a", "d"}},
        {"b", [](Transform* t) { t->SetSiblingIndex(99); }, {"c", "a", "d", "b"}},
        {"b", [](Transform* t) { t->SetSiblingIndex(-5); }, {"b", "c", "a", "d"}},
    };
    for (const auto& s : steps) {
        Transform* t = p->Find(s.child);
        ASSERT_NE(t, nullptr);
        s.op(t);
        EXPECT_EQ(ChildNames(p), s.expected);
    }
    EXPECT_EQ(p->Find("a")->GetSiblingIndex(), 2);
}

TEST_F(TransformTest, FindByPath) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* panel = GameObject::Create("Panel", root)->transform();
    GameObject::Create("BtPlay", panel);
    EXPECT_EQ(root->Find("Panel/BtPlay")->name(), "BtPlay");
    // A part of the path that matches no child gives null, so callers have to check before using
    // the result.
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->Find(""), root);
}

TEST_F(TransformTest, EulerRoundTrip) {
    // Several angle triples can describe one rotation, so only triples in the form QuatToEuler
    // returns survive the trip: 270 and 350 must come back as such, not as -90 and -10.
    const std::vector<glm::vec3> angles = {{0, 0, 0}, {30, 45, 60}, {0, 270, 0}, {10, 350, 5}};
    for (const auto& e : angles) ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat(e)), e);
}

// The world rotation is kept between asks: every change at or above a transform shows on the
// next ask, the same as composing the local rotations up to the root.
TEST_F(TransformTest, AKeptWorldRotationFollowsEveryChangeAbove) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* middle = GameObject::Create("Middle", root)->transform();
    Transform* leaf = GameObject::Create("Leaf", middle)->transform();
    Transform* other = GameObject::Create("Other")->transform();
    root->SetLocalEulerAngles({0, 30, 0});
    middle->SetLocalEulerAngles({20, 0, 0});
    leaf->SetLocalEulerAngles({0, 0, 10});
    other->SetLocalEulerAngles({0, -70, 0});
    // Works the world rotation out afresh from local rotations, with the parent on the left, and
    // so does not lean on the kept value. It reads the parent on each call and follows leaf when
    // it is moved.
    auto composed = [&] {
        glm::quat q = leaf->localRotation();
        for (const Transform* p = leaf->parent(); p; p = p->parent()) q = glm::normalize(p->localRotation() * q);
        return q;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases build on each other: leaf goes from middle to other and back, so their order can't
    // be changed freely.
    const std::vector<Case> cases = {
        {"its own local rotation",
         [&] {
             leaf->SetLocalEulerAngles({0, 0, 45});
         }},
        {"its parent's",
         [&] {
             middle->SetLocalEulerAngles({-35, 0, 0});
         }},
        {"the root's",
         [&] {
             root->SetEulerAngles({0, 120, 0});
         }},
        {"its world rotation",
         [&] {
             leaf->SetRotation(Transform::EulerToQuat({5, 5, 5}));
         }},
        {"moved under another parent, keeping its local rotation", [&] { leaf->SetParent(other, false); }},
        {"that parent turned",
         [&] {
             other->Rotate({0, 15, 0});
         }},
        {"moved back under a turned parent",
         [&] {
             middle->SetLocalEulerAngles({60, 0, 0});
             leaf->SetParent(middle, false);
         }},
        {"its parent moved to the top", [&] { middle->SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Asking before the change fills the kept value; without this there would be nothing stale
        // to catch.
        const glm::quat before = leaf->rotation();
        c.change();
        const glm::quat after = leaf->rotation();
        // q and -q are the same rotation, hence the absolute value, which is 1 for equal
        // rotations. The limit of 1e-5 is a turn of about half a degree, so a new case has to turn
        // leaf by clearly more.
        EXPECT_GT(1 - std::abs(glm::dot(before, after)), 1e-5f) << "the change did not show";
        EXPECT_GT(std::abs(glm::dot(after, composed())), 1 - 1e-5f);
    }
}

// position() of a moved transform skips building its matrix; it must give the matrix's own bits,
// asked before the matrix is built or after, at every depth, since gameplay reads positions both
// ways and the bot games must not change.
TEST_F(TransformTest, PositionWithoutTheMatrixHasTheMatrixBits) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* middle = GameObject::Create("Middle", root)->transform();
    Transform* leaf = GameObject::Create("Leaf", middle)->transform();
    root->SetLocalPosition({0.1f, -3.7f, 11.3f});
    root->SetLocalEulerAngles({13, 31, 7});
    root->SetLocalScale({1.3f, 0.7f, 2.1f});
    middle->SetLocalPosition({-5.9f, 0.3f, 1.7f});
    middle->SetLocalEulerAngles({0, -57, 3});
    for (int step = 0; step < 20; ++step) {
        SCOPED_TRACE(step);
        const float s = static_cast<float>(step);
        // Fractions like these are not exact in binary, so adding or multiplying in another order
        // would round differently and show. The + 3 keeps step 0 from dividing by zero.
        leaf->SetLocalPosition({0.37f * s, 1.0f / (s + 3), -0.11f * s * s});
        // On every third step a parent changes as well; on the others only leaf moves, below
        // parents that stayed the same.
        if (step % 3 == 0) middle->SetLocalScale({1 + 0.1f * s, 0.9f, 1.1f});
        // Leaf first: its parents' matrices are built for it; root first: they are already built.
        const std::vector<Transform*> order =
            step % 2 ? std::vector<Transform*>{root, middle, leaf} : std::vector<Transform*>{leaf, middle, root};
        for (Transform* t : order) {
            // Must come before the matrix is asked for, since that call builds it and would leave
            // position() nothing to skip.
            const glm::vec3 quick = t->position();
            // glm stores matrices by column, and the fourth column holds the translation.
            const glm::vec3 full(t->localToWorldMatrix()[3]);
            EXPECT_EQ(quick.x, full.x);
            EXPECT_EQ(quick.y, full.y);
            EXPECT_EQ(quick.z, full.z);
        }
    }
}
