/*
 * Copies skeleton meshes into the frame's DrawList, batch by batch. DrawSkeletonMesh serves the
 * world: it places the model upright, culls it by its reach, sets the sorting depth and moves
 * vertices with a scale and an offset. DrawSkeletonMeshMapped takes any affine map and a tint, and
 * leaves culling and depth to the caller. Both skip a batch whose image is missing or whose ranges
 * exceed the mesh, and both shift indices from mesh numbering to list numbering.
 * SkeletonMeshBounds measures a mesh in its own space.
 */
#include "platform/render/SkeletonDrawing.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldPlacement.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Engine {
namespace {

// Mesh vertices are laid out as the renderer's, so a batch is copied whole and only its
// positions are placed afterwards.
static_assert(sizeof(VertexColor) == sizeof(SDL_Color), "mesh colours are copied as the renderer's");
static_assert(sizeof(SkeletonVertex) == sizeof(SDL_Vertex) &&
                  offsetof(SkeletonVertex, position) == offsetof(SDL_Vertex, position) &&
                  offsetof(SkeletonVertex, color) == offsetof(SDL_Vertex, color) &&
                  offsetof(SkeletonVertex, uv) == offsetof(SDL_Vertex, tex_coord),
              "mesh vertices are copied as the renderer's");

// The model's upright placement as plain numbers: pixel = origin + (x * sx, y * sy).
struct UprightMap {
    // Holds no cross terms, so it fits only maps whose x axis is horizontal and y axis vertical on
    // screen; a rotated map would lose its tilt.
    float ox, oy, sx, sy;
};

// One bulk copy, then one tight loop over the positions without virtual calls.
void TransformInto(const SkeletonVertex* in, uint32_t count, const UprightMap& m, SDL_Vertex* out) {
    // Brings colours and texture coordinates over unchanged; the loop then rewrites each position
    // in place. That is sound because x and y are computed independently.
    std::memcpy(static_cast<void*>(out), in, count * sizeof(SDL_Vertex));
    for (uint32_t v = 0; v < count; ++v) {
        SDL_FPoint& p = out[v].position;
        p.x = m.ox + p.x * m.sx;
        p.y = m.oy + p.y * m.sy;
    }
}

} // namespace

void DrawSkeletonMesh(WorldDrawContext& ctx, SkeletonMeshSource& source, const Transform& transform, SortKey key) {
    WorldPlacement place(ctx.view, transform, Facing::Upright, source.FlipX());
    if (!place.visible()) return;
    const AffineMap& affine = place.affineMap(); // upright placements are affine
    const UprightMap m{affine.origin().x, affine.origin().y, affine.axisX().x, affine.axisY().y};
    glm::vec2 reachMin, reachMax;
    // A source that reports no reach is never culled here and goes on to build its mesh.
    if (source.ReachBounds(reachMin, reachMax)) {
        // Culled before the mesh is built: a model off screen costs no posing or skinning.
        const float x0 = m.ox + reachMin.x * m.sx, x1 = m.ox + reachMax.x * m.sx;
        // A negative scale swaps the two edges, hence the min and max in the test: with ox = 10
        // and sx = -2, a reach of 1 to 3 becomes 8 and 4.
        const float y0 = m.oy + reachMin.y * m.sy, y1 = m.oy + reachMax.y * m.sy;
        const glm::vec2 screen = ctx.frame.screen;
        if (std::max(x0, x1) < 0 || std::max(y0, y1) < 0 || std::min(x0, x1) > screen.x || std::min(y0, y1) > screen.y)
            return;
    }
    const SkeletonMesh& mesh = source.CurrentMesh();
    const std::span<const uint32_t> indices = mesh.Indices();
    if (indices.empty()) return;
    // key is a by-value copy, so the caller's key keeps its own depth.
    key.depth = place.depth();
    DrawList& list = ctx.frame.list;
    const uint32_t vertexCount = static_cast<uint32_t>(mesh.vertices.size());
    const uint32_t indexCount = static_cast<uint32_t>(indices.size());
    for (const SkeletonBatch& batch : mesh.batches) {
        // An empty texture name is valid and draws the batch in plain vertex colours.
        const Sprite* sprite = batch.texture.empty() ? nullptr : ctx.frame.textures.Get(batch.texture);
        if (!batch.texture.empty() && !sprite) continue; // missing image: logged once by the loader
        // A batch pointing past the end of the mesh would make the copy read foreign memory, so it
        // is left out while the others are still drawn.
        if (batch.vertexCount == 0 || batch.firstVertex + batch.vertexCount > vertexCount) continue;
        if (batch.firstIndex + batch.indexCount > indexCount) continue;
        list.Use(key, sprite ? &sprite->bitmap() : nullptr);
        // Vertices are copied per batch so that every batch's indices stay within its command.
        const uint32_t base = list.vertexCount();
        TransformInto(mesh.vertices.data() + batch.firstVertex, batch.vertexCount, m,
                      list.AppendVertices(batch.vertexCount));
        // Drops a trailing partial triangle: 32 indices become 30.
        const uint32_t triangleIndices = batch.indexCount - batch.indexCount % 3;
        // Indices count from the start of the mesh, while the copied vertices start at base. With
        // base 500 and firstVertex 120 the shift is +380, so index 125 becomes 505. The shift can
        // be negative, hence the signed 64-bit arithmetic.
        list.AppendBorrowedIndices(indices.subspan(batch.firstIndex, triangleIndices),
                                   int64_t(base) - int64_t(batch.firstVertex));
    }
}

void DrawSkeletonMeshMapped(RenderFrame& frame, SkeletonMeshSource& source, const AffineMap& map, SortKey key,
                            const Color& tint) {
    const SkeletonMesh& mesh = source.CurrentMesh();
    // A pose from the shared cache keeps its triangles in sharedIndices, not in indices.
    const std::span<const uint32_t> indices = mesh.Indices();
    if (indices.empty() || tint.a <= 0) return;
    // Negating only the x axis mirrors the model about its own origin, which stays where the map
    // puts it.
    const float flip = source.FlipX() ? -1.0f : 1.0f;
    const glm::vec2 origin = map.origin(), ax = map.axisX() * flip, ay = map.axisY();
    const glm::vec4 k(tint.r, tint.g, tint.b, tint.a);
    DrawList& list = frame.list;
    const uint32_t vertexCount = static_cast<uint32_t>(mesh.vertices.size());
    const uint32_t indexCount = static_cast<uint32_t>(indices.size());
    for (const SkeletonBatch& batch : mesh.batches) {
        const Sprite* sprite = batch.texture.empty() ? nullptr : frame.textures.Get(batch.texture);
        if (!batch.texture.empty() && !sprite) continue;
        if (batch.vertexCount == 0 || batch.firstVertex + batch.vertexCount > vertexCount) continue;
        if (batch.firstIndex + batch.indexCount > indexCount) continue;
        list.Use(key, sprite ? &sprite->bitmap() : nullptr);
        const uint32_t base = list.vertexCount();
        SDL_Vertex* out = list.AppendVertices(batch.vertexCount);
        const SkeletonVertex* in = mesh.vertices.data() + batch.firstVertex;
        for (uint32_t v = 0; v < batch.vertexCount; ++v) {
            const glm::vec2 p = origin + in[v].position.x * ax + in[v].position.y * ay;
            out[v].position = {p.x, p.y};
            const VertexColor c = in[v].color;
            // Adding 0.5 rounds to the nearest value: 201 at half tint gives 101. Tint components
            // must stay within 0 to 1, since the result is not clamped before it is narrowed to a
            // byte.
            out[v].color = {uint8_t(c.r * k.r + 0.5f), uint8_t(c.g * k.g + 0.5f), uint8_t(c.b * k.b + 0.5f),
                            uint8_t(c.a * k.a + 0.5f)};
            out[v].tex_coord = {in[v].uv.x, in[v].uv.y};
        }
        const uint32_t triangleIndices = batch.indexCount - batch.indexCount % 3;
        // The same shift from mesh to list numbering as in DrawSkeletonMesh.
        list.AppendIndices(indices.subspan(batch.firstIndex, triangleIndices),
                           int64_t(base) - int64_t(batch.firstVertex));
    }
}

bool SkeletonMeshBounds(const SkeletonMesh& mesh, glm::vec2& min, glm::vec2& max) {
    // Leaves min and max untouched for an empty mesh, so callers must check the result before
    // using them.
    if (mesh.vertices.empty()) return false;
    // Starting from a real vertex matters: starting from zero would stretch the box to the origin
    // for a mesh lying wholly to one side of it.
    min = max = mesh.vertices.front().position;
    for (const SkeletonVertex& v : mesh.vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
    return true;
}

} // namespace Engine
