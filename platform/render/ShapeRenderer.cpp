#include "platform/render/ShapeRenderer.h"

namespace Engine {
namespace {

// One pixel of antialiasing fringe and a little to spare.
constexpr float kCullMargin = 2;

// Where kept shapes are tessellated (main thread only, like all drawing); keeps its capacity.
DrawList& Scratch() {
    static DrawList list;
    return list;
}

} // namespace

bool ShapeRenderer::KeptMatches(const AffineMap& map, bool antialias) const {
    return kept_.valid && kept_.axisX == map.axisX() && kept_.axisY == map.axisY() && kept_.size == size &&
           kept_.offset == offset && kept_.antialias == antialias &&
           kept_.style == static_cast<const ShapeStyle&>(*this);
}

void ShapeRenderer::Tessellate(ShapeBuilder& shapes, const AffineMap& map) {
    DrawList& scratch = Scratch();
    scratch.Clear();
    const AffineMap atOrigin({0, 0}, map.axisX(), map.axisY());
    shapes.Begin(scratch, SortKey{}, atOrigin);
    DrawShape(shapes, offset - 0.5f * size, offset + 0.5f * size);
    scratch.Finish(); // one command: its indices in the order they were added
    kept_.vertices.assign(scratch.vertices().begin(), scratch.vertices().end());
    kept_.indices.resize(scratch.indices().size());
    for (size_t i = 0; i < kept_.indices.size(); ++i) kept_.indices[i] = static_cast<uint32_t>(scratch.indices()[i]);
    kept_.style = static_cast<const ShapeStyle&>(*this); // copy assignment keeps the points' buffer
    kept_.size = size;
    kept_.offset = offset;
    kept_.axisX = map.axisX();
    kept_.axisY = map.axisY();
    kept_.antialias = shapes.antialias;
    kept_.valid = true;
    ++tessellations_;
}

void ShapeRenderer::Draw(WorldDrawContext& ctx) {
    WorldPlacement place(ctx.camera, *transform(), facing, flipX);
    if (!place.visible()) return;
    SortKey key = ctx.key;
    key.order = sortingOrder;
    key.depth = place.depth();
    ShapeBuilder& shapes = ctx.frame.shapes;
    if (!place.affine()) {
        shapes.Begin(ctx.frame.list, key, place.map());
        DrawShape(shapes, offset - 0.5f * size, offset + 0.5f * size);
        return;
    }
    const AffineMap& map = place.affineMap();
    glm::vec2 lo, hi;
    DrawnBounds(offset - 0.5f * size, offset + 0.5f * size, lo, hi);
    if (!BoxMayShow(map, lo, hi, ctx.frame.screen, kCullMargin)) return;
    if (!KeptMatches(map, shapes.antialias)) Tessellate(shapes, map);
    if (kept_.indices.empty()) return;

    DrawList& list = ctx.frame.list;
    list.Use(key, nullptr);
    const uint32_t base = list.vertexCount();
    const uint32_t count = static_cast<uint32_t>(kept_.vertices.size());
    SDL_Vertex* out = list.AppendVertices(count);
    const SDL_Vertex* in = kept_.vertices.data();
    const glm::vec2 origin = map.origin();
    for (uint32_t v = 0; v < count; ++v) {
        out[v] = in[v];
        out[v].position.x += origin.x;
        out[v].position.y += origin.y;
    }
    list.AppendIndices(kept_.indices, base);
}

} // namespace Engine
