#pragma once
// ShapeRenderer: a vector shape in the arena (ground, shadows, rocks, markers, stand-ins for
// models), `size` world units wide and high, its centre at `offset` from the object's origin
// in the drawing plane (see Facing). An upright shape standing on the ground has offset.y =
// size.y / 2.
//
// Shapes off screen are skipped before they are tessellated. Through an affine placement
// (every placement but the ground under a perspective camera) the tessellation is kept,
// relative to the object's screen position: while the style, size, offset and the placement's
// axes (camera zoom and tilt, the object's rotation and scale) stay the same, a frame only
// moves the kept triangles to where the object is now. Any change tessellates anew.

#include "platform/render/KeptShape.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeStyle.h"

#include <cstdint>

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

    // How many times this shape was tessellated (kept tessellations are not counted).
    uint64_t tessellations() const { return kept_.tessellations(); }

private:
    KeptShape kept_;
};

} // namespace Engine
