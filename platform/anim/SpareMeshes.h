#pragma once
// Mesh buffers for models that build their own mesh for a while instead of drawing a cached
// pose (a cross-fade between two animations). A model takes a spare when it starts and puts
// its buffers back when it draws from the pose cache again, so models that come and go (an
// enemy respawning, a pooled model borrowed anew) reuse what their predecessors grew instead
// of allocating, and a model that is not cross-fading holds no mesh buffers at all.
// At most kMaxSpare buffers are kept; more are freed.

#include "platform/anim/SkeletonMesh.h"

#include <cstddef>
#include <vector>

namespace Engine {

class SpareMeshes {
public:
    static constexpr size_t kMaxSpare = 64;

    static SpareMeshes& Shared();
    SpareMeshes();

    // Gives `mesh`, which holds no buffers, the buffers of a spare (emptied), if there is one.
    void Take(SkeletonMesh& mesh);
    // Keeps `mesh`'s buffers as a spare; `mesh` is left empty, without buffers.
    void PutBack(SkeletonMesh& mesh);

    size_t spareCount() const { return spare_.size(); }
    // Heap bytes the spares hold.
    size_t HeapBytes() const;
    // Frees every spare (tests, memory warnings).
    void Clear() { spare_.clear(); }

private:
    std::vector<SkeletonMesh> spare_;
};

} // namespace Engine
