/*
 * Supplies meshes with version numbers, batch vertex ranges and memory counts, and keeps the list
 * of enabled mesh sources. Enabling and disabling edit one shared list, guarded by a flag in each
 * behaviour so that repeated calls change nothing. The destructor takes the same path, so the list
 * keeps no pointer to a destroyed behaviour.
 */
#include "platform/anim/SkeletonMesh.h"

#include <algorithm>

namespace Engine {
namespace {

// Clamps before the cast, since converting an out-of-range float is undefined. Adding 0.5 rounds
// to nearest: 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::vector<SkeletonMeshBehaviour*>& EnabledList() {
    static std::vector<SkeletonMeshBehaviour*> list;
    return list;
}

} // namespace

VertexColor VertexColor::FromFloat(const glm::vec4& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

uint64_t NewSkeletonMeshVersion() {
    static uint64_t last = 0; // main thread only, like the meshes
    return ++last;
}

void SkeletonMesh::ComputeBatchRanges() {
    for (SkeletonBatch& b : batches) {
        const uint32_t end = std::min<uint32_t>(b.firstIndex + b.indexCount, static_cast<uint32_t>(indices.size()));
        uint32_t lo = UINT32_MAX, hi = 0;
        for (uint32_t i = b.firstIndex; i < end; ++i) {
            lo = std::min(lo, indices[i]);
            hi = std::max(hi, indices[i]);
        }
        // A batch without indices leaves lo above hi and gets an empty range. Indices 4, 6, 5 give
        // first vertex 4 and count 3.
        b.firstVertex = lo > hi ? 0 : lo;
        b.vertexCount = lo > hi ? 0 : hi - lo + 1;
    }
}

size_t SkeletonMesh::HeapBytes() const {
    size_t bytes = vertices.capacity() * sizeof(SkeletonVertex) + indices.capacity() * sizeof(uint32_t) +
                   batches.capacity() * sizeof(SkeletonBatch);
    for (const SkeletonBatch& b : batches) bytes += b.texture.capacity() > 15 ? b.texture.capacity() : 0;
    return bytes;
}

SkeletonMeshBehaviour::~SkeletonMeshBehaviour() { SkeletonMeshBehaviour::OnDisable(); }

void SkeletonMeshBehaviour::OnEnable() {
    if (listed_) return;
    EnabledList().push_back(this);
    listed_ = true;
}

void SkeletonMeshBehaviour::OnDisable() {
    if (!listed_) return; // also reached from the destructor of one that was never disabled
    // Ordered erase: the list keeps the enable order, which breaks draw-order ties.
    std::erase(EnabledList(), this);
    listed_ = false;
}

// The span must not be kept across an enable or disable, which can move the list's elements.
std::span<SkeletonMeshBehaviour* const> SkeletonMeshBehaviour::Enabled() { return EnabledList(); }

} // namespace Engine
