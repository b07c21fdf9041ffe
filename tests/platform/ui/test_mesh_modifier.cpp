// The mesh hook: an effect attached to a graphic sees exactly that graphic's vertices, after
// Populate, with its local-to-screen map; other graphics are left alone.

#include "platform/ui/MeshModifier.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

class Paint : public Engine::Behaviour, public Engine::IMeshModifier {
public:
    size_t seen = 0;
    glm::vec2 localMin{1e9f}, localMax{-1e9f};
    void ModifyMesh(std::span<SDL_Vertex> vertices, const Engine::AffineMap& map) override {
        seen = vertices.size();
        for (SDL_Vertex& v : vertices) {
            const glm::vec2 local = map.Unmap({v.position.x, v.position.y});
            localMin = glm::min(localMin, local);
            localMax = glm::max(localMax, local);
            v.color = {255, 0, 0, v.color.a};
        }
    }
};

class MeshModifierTest : public UiTest::UiFixture {};

TEST_F(MeshModifierTest, TheEffectRewritesOnlyItsGraphicsVertices) {
    Engine::Canvas* canvas = NewCanvas("Canvas", 0);
    Engine::Image* painted = NewPanel("Painted", canvas->transform(), {-200, 0}, {200, 100});
    painted->color = Engine::Color(0, 0, 1, 1);
    Engine::Image* plain = NewPanel("Plain", canvas->transform(), {200, 0}, {200, 100});
    plain->color = Engine::Color(0, 1, 0, 1);
    auto* paint = painted->gameObject()->AddComponent<Paint>();
    painted->SetMeshModifier(paint, paint);
    render->BuildDrawList();

    ASSERT_GT(paint->seen, 0u);
    EXPECT_NEAR(paint->localMin.x, -100, 2); // its own rectangle, in its local space
    EXPECT_NEAR(paint->localMax.y, 50, 2);
    size_t red = 0, green = 0, blue = 0;
    for (const SDL_Vertex& v : render->drawList().vertices()) {
        red += v.color.r == 255 && v.color.g == 0 ? 1 : 0;
        green += v.color.g == 255 ? 1 : 0;
        blue += v.color.b == 255 ? 1 : 0;
    }
    EXPECT_EQ(red, paint->seen);
    EXPECT_GT(green, 0u) << "the other graphic keeps its colour";
    EXPECT_EQ(blue, 0u);

    // Once the effect's component is gone the graphic draws as it is.
    Engine::Destroy(paint);
    Frames(1);
    EXPECT_EQ(painted->meshModifier(), nullptr);
    render->BuildDrawList();
    blue = 0;
    for (const SDL_Vertex& v : render->drawList().vertices()) blue += v.color.b == 255 ? 1 : 0;
    EXPECT_GT(blue, 0u);
}

} // namespace
