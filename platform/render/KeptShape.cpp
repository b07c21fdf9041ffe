/*
 * Caches a shape's triangles so that redrawing it costs a copy instead of a tessellation. Draw
 * compares the style and inputs with those of the last build, calls Tessellate when they differ,
 * then appends the kept vertices moved by `origin`. The scratch list is shared by all shapes, so
 * results are copied out at once.
 */
#include "platform/render/KeptShape.h"

namespace Engine {
namespace {

// Where kept shapes are tessellated (main thread only, like all drawing); keeps its capacity.
DrawList& Scratch() {
    static DrawList list;
    return list;
}

} // namespace

// Only the map's axes are kept, so a change of position alone does not force a new tessellation.
KeptShape::Inputs KeptShape::InputsOf(glm::vec2 min, glm::vec2 max, float fill, float alpha, const AffineMap& map,
                                      const ShapeBuilder& shapes) {
    return Inputs{min, max, fill, alpha, map.axisX(), map.axisY(), shapes.antialias};
}

void KeptShape::Tessellate(ShapeBuilder& shapes, const ShapeStyle& style, const Inputs& inputs) {
    DrawList& scratch = Scratch();
    scratch.Clear();
    const AffineMap atOrigin({0, 0}, inputs.axisX, inputs.axisY);
    // This begins the caller's own builder on the scratch list, and nothing here begins it again
    // on the draw list.
    shapes.Begin(scratch, SortKey{}, atOrigin, inputs.alpha);
    style.DrawShape(shapes, inputs.min, inputs.max, inputs.fill);
    scratch.Finish(); // one command: its indices in the order they were added
    vertices_.assign(scratch.vertices().begin(), scratch.vertices().end());
    indices_.resize(scratch.indices().size());
    for (size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<uint32_t>(scratch.indices()[i]);
    style_ = style; // copy assignment keeps the points' buffer
    inputs_ = inputs;
    valid_ = true;
    ++tessellations_;
}

void KeptShape::Draw(DrawList& list, const SortKey& key, ShapeBuilder& shapes, const ShapeStyle& style,
                     const Inputs& inputs, glm::vec2 origin) {
    if (!valid_ || !(inputs_ == inputs) || !(style_ == style)) Tessellate(shapes, style, inputs);
    // An empty result stays valid, so it adds no command and is not rebuilt on the next call.
    if (indices_.empty()) return;
    list.Use(key, nullptr);
    // Read before the vertices are appended: with 100 already in the list, kept index 2 becomes
    // 102.
    const uint32_t base = list.vertexCount();
    const uint32_t count = static_cast<uint32_t>(vertices_.size());
    SDL_Vertex* out = list.AppendVertices(count);
    const SDL_Vertex* in = vertices_.data();
    for (uint32_t v = 0; v < count; ++v) {
        out[v] = in[v];
        out[v].position.x += origin.x;
        out[v].position.y += origin.y;
    }
    list.AppendIndices(indices_, base);
}

} // namespace Engine
