/*
 * Places a styled rectangle in the world and draws it through the frame's shared ShapeBuilder,
 * directly or by way of the kept tessellation.
 */
#include "platform/render/ShapeRenderer.h"

namespace Engine {
namespace {

// One pixel of antialiasing fringe and a little to spare.
constexpr float kCullMargin = 2;

} // namespace

void ShapeRenderer::Draw(WorldDrawContext& ctx) {
    WorldPlacement place(ctx.view, *transform(), facing, flipX);
    if (!place.visible()) return;
    SortKey key = ctx.key;
    key.order = sortingOrder;
    key.depth = place.depth();
    ShapeBuilder& shapes = ctx.frame.shapes;
    if (!place.affine()) {
        // Under a non-affine map, moving the object changes the outline itself, so nothing can be
        // reused.
        shapes.Begin(ctx.frame.list, key, place.map());
        DrawShape(shapes, offset - 0.5f * size, offset + 0.5f * size);
        return;
    }
    const AffineMap& map = place.affineMap();
    glm::vec2 lo, hi;
    // The culling box includes the drop edge and line joins, which reach beyond the plain
    // rectangle.
    DrawnBounds(offset - 0.5f * size, offset + 0.5f * size, lo, hi);
    if (!BoxMayShow(map, lo, hi, ctx.frame.screen, kCullMargin)) return;
    kept_.Draw(ctx.frame.list, key, shapes, *this,
               KeptShape::InputsOf(offset - 0.5f * size, offset + 0.5f * size, 1, 1, map, shapes), map.origin());
}

} // namespace Engine
