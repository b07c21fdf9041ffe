// The camera pass: skeletal models (through SkeletonMeshSource), sprites and shapes drawn back
// to front, sorting order first, mirrored models, and what is left out.

#include "RenderTestSupport.h"

#include "platform/render/ShapeRenderer.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Sets up models and shapes before an arena camera, has the renderer build its draw list and
// inspects the commands, sort keys and vertices rather than pixels. The list reflects the scene at
// the moment of BuildDrawList, so each change to the scene needs another build before the list is
// read. Fake models count the meshes asked of them and shapes count their tessellations, which
// tells work that was skipped from work that was done but left no triangles.
class WorldPass : public RenderTest::RenderFixture {
protected:
    // The screen x of the first vertex of each command, in draw order.
    std::vector<float> DrawnXs() {
        render->BuildDrawList();
        const DrawList& list = render->drawList();
        std::vector<float> xs;
        // A command reaches its vertices in two steps: firstIndex selects an entry of the index
        // list, and that entry selects the vertex. Commands without indices have no first vertex
        // and are passed over.
        for (const DrawCommand& c : list.commands())
            if (c.indexCount > 0) xs.push_back(list.vertices()[list.indices()[c.firstIndex]].position.x);
        return xs;
    }
    RenderTest::FakeSkeleton* Model(const char* name, glm::vec3 position) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<RenderTest::FakeSkeleton>();
    }
};

} // namespace

TEST_F(WorldPass, ModelsDrawBackToFront) {
    NewArenaCamera();
    // Created nearest first, so creation order cannot explain the result. x tells them apart.
    Model("Near", {-2, 0, -4});
    Model("Middle", {0, 0, 0});
    Model("Far", {2, 0, 5});
    const auto xs = DrawnXs();
    ASSERT_EQ(xs.size(), 3u);
    // Read from the back, the values must rise, so from the front they fall: x 2 at z 5, then 0 at
    // z 0, then -2 at z -4.
    EXPECT_TRUE(std::is_sorted(xs.rbegin(), xs.rend())) << xs[0] << " " << xs[1] << " " << xs[2]; // far (right) first
}

TEST_F(WorldPass, SortingOrderComesBeforeDepth) {
    NewArenaCamera();
    Model("Character", {0, 0, 6}); // far away, yet above the near ground shape
    auto* ground = GameObject::Create("Ground");
    // At z -6 the ground is nearer than the character at z 6, so depth alone would draw it last;
    // only its order of -100 puts it first.
    ground->transform()->SetPosition({-3, 0, -6});
    auto* shape = ground->AddComponent<ShapeRenderer>();
    shape->facing = Facing::Ground;
    shape->sortingOrder = -100;
    shape->shape = ShapeKind::Rect;
    render->BuildDrawList();
    const DrawList& list = render->drawList();
    ASSERT_GE(list.commands().size(), 2u);
    EXPECT_EQ(list.commands().front().key.order, -100);
    EXPECT_EQ(list.commands().back().key.order, 0);
}

TEST_F(WorldPass, AModelFacingLeftIsMirroredAboutItsOrigin) {
    Camera* cam = NewArenaCamera();
    // Standing at x 1 tells the possible mirror axes apart: the tip at 1.5 goes to 0.5 when
    // mirrored about the model's origin, but would go to -1.5 about the world's.
    RenderTest::FakeSkeleton* m = Model("Dino", {1, 0, 0});
    const float originX = cam->WorldToScreenPoint({1, 0, 0}).x;
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        m->flip = flip;
        render->BuildDrawList();
        const auto v = render->drawList().vertices();
        ASSERT_EQ(v.size(), 3u);
        const float tipOffset = v[1].position.x - originX; // the triangle's tip is at local x 0.5
        EXPECT_NEAR(tipOffset, (flip ? -0.5f : 0.5f) * cam->PixelsPerUnit(0), 1e-2f);
    }
}

TEST_F(WorldPass, InactiveDisabledAndCulledModelsAreNotDrawnOrPosed) {
    Camera* cam = NewArenaCamera();
    RenderTest::FakeSkeleton* hidden = Model("Hidden", {0, 0, 0});
    hidden->gameObject()->SetActive(false);
    RenderTest::FakeSkeleton* off = Model("Off", {0, 0, 0});
    off->SetEnabled(false);
    RenderTest::FakeSkeleton* culled = Model("Culled", {0, 0, 0});
    culled->gameObject()->SetLayer(5);
    // Clears bit 5 alone, so the camera skips layer 5 and still sees the other three models'
    // layer.
    cam->cullingMask = ~(1u << 5);
    RenderTest::FakeSkeleton* shown = Model("Shown", {0, 0, 0});
    render->BuildDrawList();
    EXPECT_EQ(render->drawList().triangleCount(), 1u);
    EXPECT_EQ(shown->meshRequests, 1);
    EXPECT_EQ(hidden->meshRequests + off->meshRequests + culled->meshRequests, 0);
}

TEST_F(WorldPass, EachCameraDrawsInTheOrderOfItsDepth) {
    // Created first but given the greater depth, so creation order would give the opposite result.
    // The masks split the models: bit 3 shows only the overlay, bit 0 only the background.
    Camera* second = NewArenaCamera();
    second->depth = 5;
    second->cullingMask = 1u << 3;
    Camera* first = NewArenaCamera();
    first->depth = -1;
    first->cullingMask = 1u;
    Model("Background", {0, 0, 0});
    Model("Overlay", {0, 0, 0})->gameObject()->SetLayer(3);
    render->BuildDrawList();
    const auto cmds = render->drawList().commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_LT(cmds[0].key.group, cmds[1].key.group);
    EXPECT_EQ(render->backgroundColor(), first->backgroundColor);
}

// Culling happens before a model is posed or a shape tessellated; moving into view draws them
// on the next frame.
TEST_F(WorldPass, WhatEntersTheViewIsDrawnOnTheNextFrame) {
    Camera* cam = NewArenaCamera();
    // The orthographic size is half the view's height, so the width to height ratio of the
    // portrait screen turns it into half the width: a size of 10 would give 5.625.
    const float halfWidth = cam->orthographicSize * 1080.0f / 1920.0f;
    RenderTest::FakeSkeleton* model = Model("Model", {halfWidth + 3, 0, 0});
    model->reach = 1;
    auto* shapeGo = GameObject::Create("Shape");
    shapeGo->transform()->SetPosition({-halfWidth - 3, 0, 0});
    auto* shape = shapeGo->AddComponent<ShapeRenderer>();
    shape->facing = Facing::Ground;
    shape->shape = ShapeKind::Rect;
    shape->sortingOrder = -10;

    render->BuildDrawList();
    EXPECT_EQ(render->drawList().triangleCount(), 0u);
    EXPECT_EQ(model->meshRequests, 0);
    EXPECT_EQ(shape->tessellations(), 0u);

    // With a reach of 1 the model's box now starts 0.5 inside the edge; before, it started 2
    // outside. The shape's centre also stays outside, by 0.4, so testing centres alone would miss
    // both.
    model->transform()->SetPosition({halfWidth + 0.5f, 0, 0}); // its box overlaps the edge
    shapeGo->transform()->SetPosition({-halfWidth - 0.4f, 0, 0});
    render->BuildDrawList();
    EXPECT_EQ(model->meshRequests, 1);
    EXPECT_EQ(shape->tessellations(), 1u);
    // The sort key's order tells the two apart, 0 for the model and -10 for the shape.
    bool modelDrawn = false, shapeDrawn = false;
    for (const DrawCommand& c : render->drawList().commands()) {
        if (c.indexCount == 0) continue;
        (c.key.order == 0 ? modelDrawn : shapeDrawn) = true;
    }
    EXPECT_TRUE(modelDrawn);
    EXPECT_TRUE(shapeDrawn);
}
