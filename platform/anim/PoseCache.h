#pragma once
// PoseCache: skinned and outlined meshes shared by every model in the same pose. A pose is the
// skeleton data, where each animation track stands (sampled at the display rate, see
// PoseSample) and the material the colours go through (tint, grey look, flash, swaps): thirty
// enemies walking the same cycle skin each of its frames once instead of thirty times a frame.
//
// A pose's triangles are kept once per distinct index list (the poses of an animation share
// them) and its vertices per pose.
//
// Bounded by a byte budget (the meshes' buffers): when full, the pose unused for longest is
// recycled, buffers and all, so a steady game does not allocate here. When even that one was
// used within the last kKeepFrames frames, more poses are wanted than fit: the new one is not
// cached (the model builds its own), so the poses held keep being shared instead of every
// pose pushing out another. A larger pose stored in a smaller one's place makes older poses
// give up their buffers until the budget holds. A pose drawn in the current frame is never
// recycled (the renderer still reads it), so a frame that needs more than the budget goes
// over it until the next frame. Main thread only.

#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonMaterial.h"
#include "platform/anim/SkeletonMesh.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class SkeletonData;

struct PoseKey {
    std::shared_ptr<const SkeletonData> data; // kept alive: its address must not be reused
    PoseSample sample;
    SkeletonMaterial material;

    uint64_t Hash() const;
    bool Matches(const PoseKey& o) const { return data == o.data && sample == o.sample && material == o.material; }
};

struct PoseCacheStats {
    uint64_t hits = 0;
    uint64_t misses = 0;
    uint64_t evictions = 0;
    uint64_t refused = 0; // misses not cached: the budget was full of poses in use
    size_t bytes = 0;     // held by the cached meshes, shared index lists included
    size_t entries = 0;
    size_t indexLists = 0; // distinct index lists the entries share
};

class PoseCache {
public:
    static constexpr size_t kDefaultBudget = 12u << 20;
    static constexpr uint64_t kKeepFrames = 120;

    // The cache the skeletal models share.
    static PoseCache& Shared();

    // Off: every model builds its own mesh, as without a cache (for comparisons and tools).
    void SetEnabled(bool on);
    bool enabled() const { return enabled_; }
    void SetBudget(size_t bytes);
    size_t budget() const { return budget_; }
    const PoseCacheStats& stats() const { return stats_; }
    void ResetCounters();
    // Drops every pose (and the skeleton data they keep alive); meshes handed out before are
    // gone, which the generation number tells.
    void Clear();
    uint64_t generation() const { return generation_; }

    // The cached mesh of `key`, or an empty place for it (`fresh` is then true and the caller
    // must build the pose and Store it there), or null when the pose is not to be cached.
    // Marks the pose as used in this frame.
    SkeletonMesh* Acquire(const PoseKey& key, bool& fresh);
    // Where a fresh pose is built before Store: one set of buffers for every model, sized for
    // the largest pose built so far (models keep no buffers of their own for cached poses).
    SkeletonMesh& scratch() { return scratch_; }
    // Copies `built` into the place Acquire just handed out, in buffers of about its size
    // (a builder's buffers are sized for the largest pose), with its indices shared with the
    // poses that have the same, and accounts its bytes.
    void Store(const SkeletonMesh& built, SkeletonMesh& place);

private:
    struct Entry {
        PoseKey key;
        uint64_t hash = 0;
        uint64_t lastFrame = 0;
        size_t bytes = 0;
        SkeletonMesh mesh;
    };

    int Find(const PoseKey& key, uint64_t hash) const;
    void Index(int entry);
    void Reindex();
    // The entry holding the pose unused for longest, when that was kKeepFrames ago or more.
    int Recyclable(uint64_t frame) const;
    // Frees an entry's buffers and takes it out of the table, for the next new pose.
    void Vacate(int index);
    std::shared_ptr<const std::vector<uint32_t>> ShareIndices(const std::vector<uint32_t>& indices);
    void Release(SkeletonMesh& mesh);

    struct IndexList {
        uint64_t hash = 0;
        std::shared_ptr<const std::vector<uint32_t>> indices;
    };

    bool enabled_ = true;
    size_t budget_ = kDefaultBudget;
    PoseCacheStats stats_;
    std::vector<std::unique_ptr<Entry>> entries_; // boxed: meshes handed out stay in place
    std::vector<int32_t> table_;                  // open addressing into entries_, -1 empty
    std::vector<IndexList> indexLists_;           // each held by at least one entry
    std::vector<int> vacant_;                     // entries holding no pose
    int filling_ = -1;
    SkeletonMesh scratch_;
    uint64_t generation_ = 1;
    uint64_t seenFrame_ = 0;
    uint64_t clock_ = 1; // 0 marks an entry never used
};

} // namespace Engine
