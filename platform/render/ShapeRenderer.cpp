#include "platform/render/ShapeRenderer.h"

namespace Engine {

void ShapeRenderer::Draw(WorldDrawContext& ctx) {
    WorldPlacement place(ctx.camera, *transform(), facing, flipX);
    if (!place.visible()) return;
    SortKey key = ctx.key;
    key.order = sortingOrder;
    key.depth = place.depth();
    ctx.frame.shapes.Begin(ctx.frame.list, key, place.map());
    DrawShape(ctx.frame.shapes, offset - 0.5f * size, offset + 0.5f * size);
}

} // namespace Engine
