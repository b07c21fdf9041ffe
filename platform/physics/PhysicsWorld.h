#pragma once
// The trigger step and ray queries over the enabled colliders of one runtime.
// The step runs after every fixed step (so a paused game, time scale 0, detects nothing).
// Broad phase: a uniform grid over the ground plane (x, z); pairs that share a cell are tested
// exactly. Overlaps are compared with the previous step's, and each new one is announced to
// both objects. Steady-state steps do not allocate.

#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Runtime;

struct RaycastHit {
    Collider* collider = nullptr; // valid within the frame
    glm::vec3 point{0.0f};
    float distance = 0;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    void Add(Collider* collider);
    void Remove(Collider* collider);

    // Width of a grid cell in world units; pick about the size of a typical volume.
    void SetCellSize(float size);
    void Step();

    // The nearest collider on a layer of `mask` hit within maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) const;

    size_t colliderCount() const;
    size_t overlapCount() const { return previous_.size(); }

private:
    struct Pair {
        ObjectId a, b; // ordered by (index, generation)
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    struct CellEntry {
        uint64_t cell;
        uint32_t collider;
    };
    static bool Less(const Pair& x, const Pair& y);
    void Compact();
    void Announce(const Pair& pair);

    Runtime& runtime_;
    int hook_ = 0;
    float cellSize_ = 2.0f;
    std::vector<Collider*> colliders_; // null where removed, compacted before a step
    bool holes_ = false;
    std::vector<Bounds> bounds_;
    std::vector<CellEntry> cells_;
    std::vector<uint32_t> large_; // colliders spanning too many cells, tested against all
    std::vector<Pair> candidates_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Pair> entered_;
};

// Static access to the current runtime's physics world.
struct Physics {
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);
};

} // namespace Engine
