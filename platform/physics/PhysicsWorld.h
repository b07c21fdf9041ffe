#pragma once
// The trigger step and ray queries over the enabled colliders of one runtime.
// The step runs after every fixed step (so a paused game, time scale 0, detects nothing).
// Only pairs whose object layers collide (a layer matrix, all on by default) are considered.
// Pairs of objects neither of which has a behaviour handling OnTriggerEnter are left out too:
// nobody would be told (an object that gains its first handler is told only of overlaps that
// begin after the previous step, as if its pairs had been followed all along).
// Colliders are grouped by layer and by whether their object handles triggers. Broad phase per
// pair of groups: a small group against another is tested pair by pair; larger groups go
// through a spatial hash over the ground plane (x, z), each pair reported from one cell only.
// Each volume is taken from its transform once per step into contiguous arrays (bounds for the
// broad phase, shape for the narrow phase, owner for the same-object test), so neither phase
// chases a collider's pointers. Overlaps are compared with the previous step's, and each new
// one is announced to both objects. Steady-state steps do not allocate.

#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <utility>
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
    // Whether volumes on layers a and b notice each other (symmetric; layers 0-31).
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    void Step();

    // The nearest collider on a layer of `mask` hit within maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) const;

    size_t colliderCount() const;
    // Overlaps followed since the last step: those of objects with a trigger handler.
    size_t overlapCount() const { return previous_.size(); }

private:
    struct Pair {
        ObjectId a, b; // ordered by (index, generation)
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    struct Cells {
        int x0, x1, z0, z1;
        bool large; // spans too many cells to be hashed; tested pair by pair instead
    };
    struct GridEntry {
        int x, z;
        uint32_t collider;
        int32_t next;
    };
    using Span = std::pair<const uint32_t*, const uint32_t*>;
    static bool Less(const Pair& x, const Pair& y);
    bool Registered(const Collider* c) const;
    void Compact();
    void TakeVolumes();
    void GroupByLayer();
    Span Group(int group) const;
    bool OverlappedLastStep(ObjectId a, ObjectId b) const;
    void DropOverlapsOfNewHandlers();
    void Consider(uint32_t i, uint32_t j);
    void BruteForce(Span a, Span b, bool self);
    void Hash(Span group);
    void QueryGrid(uint32_t i, bool self);
    void Announce(const Pair& pair);

    Runtime& runtime_;
    int hook_ = 0;
    float cellSize_ = 2.0f;
    std::vector<Collider*> colliders_; // null where removed, compacted before a step
    bool holes_ = false;
    uint32_t layerMatrix_[32];
    // Per registered collider, taken at the start of a step.
    std::vector<Bounds> bounds_;
    std::vector<WorldVolume> volumes_;
    std::vector<const GameObject*> owners_;
    std::vector<ObjectId> ids_;
    std::vector<Cells> cells_;
    std::vector<uint8_t> groupOf_;  // layer * 2 + 1 when the owner handles triggers
    std::vector<uint32_t> byGroup_; // collider indices grouped
    uint32_t groupStart_[65] = {};  // byGroup_[groupStart_[g], groupStart_[g + 1]) is group g
    std::vector<uint32_t> rank_;    // position of a collider within byGroup_
    bool newHandlers_ = false;      // an owner gained its first trigger handler since the last step
    uint64_t handlerEpoch_ = 0;     // GameObject::TriggerHandlerEpoch() at this step
    uint64_t lastHandlerEpoch_ = 0; // and at the one before
    // The previous step's volumes, layers and matrix, to tell whether a pair of an object that
    // has just gained a handler overlapped then.
    std::vector<WorldVolume> lastVolumes_;
    std::vector<ObjectId> lastIds_;
    std::vector<uint8_t> lastGroupOf_;
    uint32_t lastLayerMatrix_[32];
    std::vector<int32_t> buckets_; // spatial hash heads into grid_
    std::vector<GridEntry> grid_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Pair> entered_;
};

// Static access to the current runtime's physics world.
struct Physics {
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);
};

} // namespace Engine
