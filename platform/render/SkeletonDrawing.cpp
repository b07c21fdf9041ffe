#include "platform/render/SkeletonDrawing.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldPlacement.h"

namespace Engine {

void DrawSkeletonMesh(WorldDrawContext& ctx, SkeletonMeshSource& source, const Transform& transform, SortKey key) {
    const SkeletonMesh& mesh = source.CurrentMesh();
    if (mesh.indices.empty()) return;
    WorldPlacement place(ctx.camera, transform, Facing::Upright, source.FlipX());
    if (!place.visible()) return;
    key.depth = place.depth();
    const PointMap& map = place.map();
    DrawList& list = ctx.frame.list;
    const uint32_t vertexCount = static_cast<uint32_t>(mesh.vertices.size());
    for (const SkeletonBatch& batch : mesh.batches) {
        const Sprite* sprite = batch.texture.empty() ? nullptr : ctx.frame.textures.Get(batch.texture);
        if (!batch.texture.empty() && !sprite) continue; // missing image: logged once by the loader
        const Bitmap* texture = sprite ? &sprite->bitmap() : nullptr;
        list.Use(key, texture);
        // Vertices are copied per batch so that every batch's indices stay within its command.
        const uint32_t base = list.vertexCount();
        const uint32_t end =
            std::min<uint32_t>(batch.firstIndex + batch.indexCount, static_cast<uint32_t>(mesh.indices.size()));
        uint32_t lo = vertexCount, hi = 0;
        for (uint32_t i = batch.firstIndex; i < end; ++i) {
            lo = std::min(lo, mesh.indices[i]);
            hi = std::max(hi, mesh.indices[i]);
        }
        if (lo > hi || hi >= vertexCount) continue;
        for (uint32_t v = lo; v <= hi; ++v) {
            const SkeletonVertex& sv = mesh.vertices[v];
            const glm::vec2 p = map.Map(sv.position);
            list.AddVertex(p.x, p.y, Color(sv.color.r, sv.color.g, sv.color.b, sv.color.a).ToSdl(), sv.uv.x, sv.uv.y);
        }
        for (uint32_t i = batch.firstIndex; i + 2 < end; i += 3)
            list.AddTriangle(base + mesh.indices[i] - lo, base + mesh.indices[i + 1] - lo,
                             base + mesh.indices[i + 2] - lo);
    }
}

} // namespace Engine
