/*
 * Places a sprite's rectangle in the world, culls it when it surely misses the screen, and adds it
 * to the frame's draw list with a sort key from its order and depth.
 */
#include "platform/render/SpriteRenderer.h"

namespace Engine {

void SpriteRenderer::Draw(WorldDrawContext& ctx) {
    const Sprite* s = sprite.get();
    if (!s || color.a <= 0) return;
    WorldPlacement place(ctx.view, *transform(), facing, flipX);
    if (!place.visible()) return;
    const glm::vec2 size = s->size() / s->pixelsPerUnit();
    // The pivot lands on the local origin: a 200x100 sprite at 100 pixels per unit with pivot
    // (0.5, 0) spans (-1, 0) to (1, 1).
    const glm::vec2 min = -s->pivot() * size;
    // Only affine placements are tested; a ground sprite under a perspective camera has no affine
    // map and goes on uncullled.
    if (place.affine() && !BoxMayShow(place.affineMap(), min, min + size, ctx.frame.screen, 2)) return;
    SortKey key = ctx.key;
    key.order = sortingOrder;
    key.depth = place.depth();
    ctx.frame.shapes.Begin(ctx.frame.list, key, place.map());
    ctx.frame.shapes.TexturedRect(s->bitmap(), min, min + size, {0, 0}, {1, 1}, color);
}

} // namespace Engine
