/*
 * Passes mesh buffers between models through a bounded stack of emptied meshes.
 */
#include "platform/anim/SpareMeshes.h"

#include <utility>

namespace Engine {

SpareMeshes& SpareMeshes::Shared() {
    static SpareMeshes spares;
    return spares;
}

// Reserving the maximum up front means PutBack never has to grow the list.
SpareMeshes::SpareMeshes() { spare_.reserve(kMaxSpare); }

void SpareMeshes::Take(SkeletonMesh& mesh) {
    if (spare_.empty() || mesh.vertices.capacity() != 0) return;
    // The mesh keeps its own version, so the spare's old number does not come back into use.
    const uint64_t version = mesh.version;
    mesh = std::move(spare_.back());
    spare_.pop_back();
    mesh.Clear();
    mesh.version = version;
}

void SpareMeshes::PutBack(SkeletonMesh& mesh) {
    SkeletonMesh taken;
    std::swap(taken, mesh);
    mesh.version = taken.version;
    // Returning here destroys taken, which frees its buffers when the stack is full.
    if (taken.vertices.capacity() == 0 || spare_.size() >= kMaxSpare) return;
    taken.Clear();
    spare_.push_back(std::move(taken));
}

size_t SpareMeshes::HeapBytes() const {
    size_t bytes = 0;
    for (const SkeletonMesh& m : spare_) bytes += m.HeapBytes();
    return bytes;
}

} // namespace Engine
