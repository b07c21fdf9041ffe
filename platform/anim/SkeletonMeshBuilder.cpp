/*
 * Walks the slots in order and appends each visible attachment's vertices and indices to one mesh,
 * cutting a new batch where the texture changes. Vertices are placed by the pose's world
 * transforms, so UpdateWorld has to run after the last change to the bones. A slot's colour is
 * multiplied by the model colour and the attachment's own colour, then passed through the
 * material. Outlined shapes go through two scratch buffers, one for the posed points and one for
 * the stroked band. Bounds and version are set last, from the finished vertices.
 */
#include "platform/anim/SkeletonMeshBuilder.h"

#include "platform/anim/SkeletonData.h"
#include "platform/anim/Triangulate.h"

#include <algorithm>

namespace Engine {

// A slot shows one attachment at a time, so each slot counts its largest attachment and the slots
// are summed. A closed hexagon with 4 fill triangles needs 6 + 12 = 18 vertices and 12 + 36 = 48
// indices.
void SkeletonMeshBuilder::Reserve(const SkeletonData& data, SkeletonMesh& mesh) {
    size_t vertices = 0, indices = 0, largest = 0;
    for (const SlotData& s : data.slots) {
        size_t v = 0, i = 0;
        for (const Attachment& a : s.attachments) {
            const size_t n = a.VertexCount();
            largest = std::max(largest, n);
            // Fill (n vertices, its triangles) plus the outline band (2n vertices, 6n indices).
            v = std::max(v, a.type == AttachmentType::Sprite ? size_t(4) : 3 * n);
            i = std::max(i, a.type == AttachmentType::Sprite ? size_t(6) : a.triangles.size() + 6 * n);
        }
        vertices += v;
        indices += i;
    }
    mesh.vertices.reserve(vertices);
    mesh.indices.reserve(indices);
    // Each slot opens at most one batch, so the slot count is already enough for a pose.
    mesh.batches.reserve(data.slots.size() + 1);
    points_.reserve(largest);
    band_.reserve(2 * largest);
}

// A pose without data still yields a valid result: no vertices, no batches, zero bounds and a new
// version.
void SkeletonMeshBuilder::Build(const SkeletonPose& pose, const SkeletonMaterial& material, SkeletonMesh& mesh) {
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.sharedIndices.reset();
    size_t batchCount = 0;
    // Batches are reused in place: their texture strings keep their buffers between builds.
    auto useBatch = [&](const std::string& texture) {
        // Neighbouring slots with the same texture share a batch. Only the previous batch is
        // compared, because merging with an earlier one would change the draw order.
        if (batchCount > 0 && mesh.batches[batchCount - 1].texture == texture) return;
        if (batchCount > 0) {
            SkeletonBatch& prev = mesh.batches[batchCount - 1];
            // A batch's counts are known once the next one starts. Its vertices and indices are
            // appended in one run, so the growth since its start is its exact range and
            // ComputeBatchRanges is not needed.
            prev.indexCount = static_cast<uint32_t>(mesh.indices.size()) - prev.firstIndex;
            prev.vertexCount = static_cast<uint32_t>(mesh.vertices.size()) - prev.firstVertex;
        }
        if (mesh.batches.size() <= batchCount) mesh.batches.emplace_back();
        SkeletonBatch& b = mesh.batches[batchCount++];
        b.texture.assign(texture);
        b.firstIndex = static_cast<uint32_t>(mesh.indices.size());
        b.indexCount = 0;
        b.firstVertex = static_cast<uint32_t>(mesh.vertices.size());
        b.vertexCount = 0;
    };
    static const std::string kFlat;

    const SkeletonData* data = pose.data();
    if (data) {
        for (size_t si = 0; si < data->slots.size(); ++si) {
            const SlotPose& sp = pose.slots[si];
            if (sp.attachment < 0) continue;
            const SlotData& slot = data->slots[si];
            const Attachment& a = slot.attachments[static_cast<size_t>(sp.attachment)];
            const glm::vec4 slotColor = sp.color * pose.modelColor;
            // Zero alpha can be skipped before the material is applied, as no step of the material
            // raises it from zero.
            if (slotColor.a <= 0) continue;
            const Affine2& bone = pose.world[static_cast<size_t>(slot.bone)];

            if (a.type == AttachmentType::Sprite) {
                const glm::vec4 tinted = material.Apply(a.fill * slotColor);
                if (tinted.a <= 0) continue;
                const VertexColor color = VertexColor::FromFloat(tinted);
                // Called before anything is appended, because the new batch takes the current
                // buffer sizes as its start, and after the alpha tests, so that an invisible
                // sprite does not split a batch.
                useBatch(a.texture);
                const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
                // Corner k takes uvs[k], so the corners must run round the quad in this order: for
                // uv (0, 0, 1, 1) that is (0, 1), (1, 1), (1, 0), (0, 0).
                const glm::vec2 uvs[4] = {{a.uv.x, a.uv.w}, {a.uv.z, a.uv.w}, {a.uv.z, a.uv.y}, {a.uv.x, a.uv.y}};
                for (int k = 0; k < 4; ++k) mesh.vertices.push_back({bone.Apply(a.corners[k]), color, uvs[k]});
                mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
                continue;
            }

            const size_t n = a.VertexCount();
            points_.resize(n);
            for (size_t v = 0; v < n; ++v) {
                glm::vec2 p(0.0f);
                // Entries v and v + 1 of influenceStart bound the influences of vertex v, so the
                // table needs n + 1 entries. The weights are not normalised here and should add up
                // to 1: bones placing a vertex at (0, 0) and (4, 0) with weights 0.75 and 0.25
                // give (1, 0).
                for (uint32_t k = a.influenceStart[v]; k < a.influenceStart[v + 1]; ++k) {
                    const VertexInfluence& inf = a.influences[k];
                    p += pose.world[static_cast<size_t>(inf.bone)].Apply(inf.local) * inf.weight;
                }
                points_[v] = p;
            }
            const glm::vec4 fill = material.Apply(a.fill * slotColor);
            const glm::vec4 outline = material.Apply(a.outline * slotColor);
            const bool drawFill = a.closed && fill.a > 0 && !a.triangles.empty();
            const bool drawOutline = a.outlineWidth > 0 && outline.a > 0;
            // Leaves before useBatch, so a slot that draws nothing does not break up a run of
            // textured sprites.
            if (!drawFill && !drawOutline) continue;
            useBatch(kFlat);
            if (drawFill) {
                const VertexColor c = VertexColor::FromFloat(fill);
                const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
                for (size_t v = 0; v < n; ++v) mesh.vertices.push_back({points_[v], c, glm::vec2(0.0f)});
                for (uint32_t idx : a.triangles) mesh.indices.push_back(base + idx);
            }
            if (drawOutline) {
                band_.resize(2 * n);
                const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
                // The indices appended here refer to band vertices that are pushed just below. No
                // other vertex may be added between taking base and that loop.
                StrokeOutline(points_, a.closed, a.outlineWidth, band_, mesh.indices, base);
                const VertexColor c = VertexColor::FromFloat(outline);
                for (size_t v = 0; v < 2 * n; ++v) mesh.vertices.push_back({band_[v], c, glm::vec2(0.0f)});
            }
        }
    }
    // No later batch closes the last one, so its counts are filled in here.
    if (batchCount > 0) {
        SkeletonBatch& last = mesh.batches[batchCount - 1];
        last.indexCount = static_cast<uint32_t>(mesh.indices.size()) - last.firstIndex;
        last.vertexCount = static_cast<uint32_t>(mesh.vertices.size()) - last.firstVertex;
    }
    // Drops batches left from an earlier build that used more of them.
    mesh.batches.resize(batchCount);

    if (mesh.vertices.empty()) {
        mesh.boundsMin = mesh.boundsMax = glm::vec2(0.0f);
    } else {
        // Starts from a real vertex, not from zero, so the box does not stretch to the origin when
        // the model lies away from it.
        mesh.boundsMin = mesh.boundsMax = mesh.vertices.front().position;
        for (const SkeletonVertex& v : mesh.vertices) {
            mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
            mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
        }
    }
    mesh.version = NewSkeletonMeshVersion();
}

} // namespace Engine
