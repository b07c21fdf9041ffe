#pragma once
// ShapeRenderer: a vector shape in the arena (ground, shadows, rocks, markers, stand-ins for
// models), `size` world units wide and high, its centre at `offset` from the object's origin
// in the drawing plane (see Facing). An upright shape standing on the ground has offset.y =
// size.y / 2.

#include "platform/render/Renderer.h"
#include "platform/render/ShapeStyle.h"

namespace Engine {

class ShapeRenderer : public Renderer, public ShapeStyle {
public:
    glm::vec2 size{1, 1};
    glm::vec2 offset{0, 0};
    bool flipX = false;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<Renderer>();
        b.template Inherit<ShapeStyle>();
        b.Field("size", &ShapeRenderer::size)
            .Field("offset", &ShapeRenderer::offset)
            .Field("flipX", &ShapeRenderer::flipX);
    }

    void Draw(WorldDrawContext& ctx) override;
};

} // namespace Engine
