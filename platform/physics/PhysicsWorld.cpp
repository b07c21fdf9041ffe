#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int kMaxCellsPerCollider = 64;
// Below this many pair tests a group pair is cheaper to test directly than to hash.
constexpr size_t kBruteForcePairs = 2048;

// (index, generation) as one number, ordered as the pair is.
uint64_t IdKey(ObjectId id) { return uint64_t(id.index) << 32 | id.generation; }

bool IdLess(ObjectId a, ObjectId b) { return IdKey(a) < IdKey(b); }

uint32_t CellHash(int x, int z) { return uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u; }

int CellOf(float v, float size) { return static_cast<int>(std::floor(v / size)); }

} // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), ~0u);
    std::copy(std::begin(layerMatrix_), std::end(layerMatrix_), lastLayerMatrix_);
    hook_ = runtime_.AddPhaseHook(FramePhase::AfterFixedStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() { runtime_.RemovePhaseHook(hook_); }

bool PhysicsWorld::Registered(const Collider* c) const {
    return c->worldSlot_ >= 0 && size_t(c->worldSlot_) < colliders_.size() && colliders_[size_t(c->worldSlot_)] == c;
}

void PhysicsWorld::Add(Collider* c) {
    if (Registered(c)) return; // a slot from another runtime's world is stale, not a registration
    c->worldSlot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider* c) {
    if (!Registered(c)) return;
    colliders_[size_t(c->worldSlot_)] = nullptr;
    c->worldSlot_ = -1;
    holes_ = true;
}

void PhysicsWorld::SetCellSize(float size) { cellSize_ = std::max(0.01f, size); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && (layerMatrix_[a] >> b) & 1u;
}

size_t PhysicsWorld::colliderCount() const {
    return static_cast<size_t>(std::count_if(colliders_.begin(), colliders_.end(), [](Collider* c) { return c; }));
}

void PhysicsWorld::Compact() {
    if (!holes_) return;
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->worldSlot_ = static_cast<int>(i);
    holes_ = false;
}

bool PhysicsWorld::Less(const Pair& x, const Pair& y) {
    const uint64_t xa = IdKey(x.a), ya = IdKey(y.a);
    return xa != ya ? xa < ya : IdKey(x.b) < IdKey(y.b);
}

void PhysicsWorld::TakeVolumes() {
    // The last step's volumes stay for OverlappedLastStep.
    volumes_.swap(lastVolumes_);
    ids_.swap(lastIds_);
    groupOf_.swap(lastGroupOf_);
    const size_t n = colliders_.size();
    bounds_.resize(n);
    volumes_.resize(n);
    owners_.resize(n);
    ids_.resize(n);
    groupOf_.resize(n);
    lastHandlerEpoch_ = handlerEpoch_;
    bool newHandlers = false;
    for (size_t i = 0; i < n; ++i) {
        const Collider* c = colliders_[i];
        const GameObject* go = c->gameObject();
        const WorldVolume& v = volumes_[i] = c->Volume();
        bounds_[i] = v.bounds;
        owners_[i] = go;
        ids_[i] = c->Id();
        const bool handles = go->hasTriggerHandlers();
        groupOf_[i] = static_cast<uint8_t>(std::clamp(go->layer(), 0, 31) * 2 + handles);
        newHandlers |= handles && go->triggerHandlersSince() > lastHandlerEpoch_;
    }
    newHandlers_ = newHandlers;
    handlerEpoch_ = GameObject::TriggerHandlerEpoch();
}

void PhysicsWorld::GroupByLayer() {
    const size_t n = colliders_.size();
    uint32_t count[64] = {};
    for (size_t i = 0; i < n; ++i) ++count[groupOf_[i]];
    groupStart_[0] = 0;
    for (int g = 0; g < 64; ++g) groupStart_[g + 1] = groupStart_[g] + count[g];
    uint32_t next[64];
    std::copy(std::begin(groupStart_), std::begin(groupStart_) + 64, next);
    byGroup_.resize(n);
    rank_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t slot = next[groupOf_[i]]++;
        byGroup_[slot] = i;
        rank_[i] = slot;
    }
}

PhysicsWorld::Span PhysicsWorld::Group(int group) const {
    return {byGroup_.data() + groupStart_[group], byGroup_.data() + groupStart_[group + 1]};
}

void PhysicsWorld::Consider(uint32_t i, uint32_t j) {
    if (!bounds_[i].Intersects(bounds_[j])) return;
    if (owners_[i] == owners_[j] || !volumes_[i].Overlaps(volumes_[j])) return;
    Pair p{ids_[i], ids_[j]};
    if (IdLess(p.b, p.a)) std::swap(p.a, p.b);
    current_.push_back(p);
}

void PhysicsWorld::BruteForce(Span a, Span b, bool self) {
    for (const uint32_t* i = a.first; i != a.second; ++i)
        for (const uint32_t* j = self ? i + 1 : b.first; j != b.second; ++j)
            if (bounds_[*i].Intersects(bounds_[*j])) Consider(*i, *j); // the box test inline: most fail
}

void PhysicsWorld::Hash(Span group) {
    grid_.clear();
    size_t entries = 0;
    for (const uint32_t* i = group.first; i != group.second; ++i)
        if (!cells_[*i].large)
            entries += size_t(cells_[*i].x1 - cells_[*i].x0 + 1) * size_t(cells_[*i].z1 - cells_[*i].z0 + 1);
    size_t size = 64;
    while (size < entries * 2) size *= 2;
    buckets_.assign(size, -1);
    const uint32_t mask = static_cast<uint32_t>(size - 1);
    for (const uint32_t* i = group.first; i != group.second; ++i) {
        const Cells& c = cells_[*i];
        if (c.large) continue;
        for (int x = c.x0; x <= c.x1; ++x)
            for (int z = c.z0; z <= c.z1; ++z) {
                int32_t& head = buckets_[CellHash(x, z) & mask];
                grid_.push_back({x, z, *i, head});
                head = static_cast<int32_t>(grid_.size() - 1);
            }
    }
}

// Pairs of collider i with the hashed group. A pair spanning several shared cells is reported
// from the cell holding the corner where both boxes begin, so it comes out once.
void PhysicsWorld::QueryGrid(uint32_t i, bool self) {
    const Cells& c = cells_[i];
    const uint32_t mask = static_cast<uint32_t>(buckets_.size() - 1);
    for (int x = c.x0; x <= c.x1; ++x)
        for (int z = c.z0; z <= c.z1; ++z)
            for (int32_t e = buckets_[CellHash(x, z) & mask]; e >= 0; e = grid_[size_t(e)].next) {
                const GridEntry& g = grid_[size_t(e)];
                if (g.x != x || g.z != z || (self && rank_[g.collider] <= rank_[i])) continue;
                const Bounds& a = bounds_[i];
                const Bounds& b = bounds_[g.collider];
                // Most neighbours in a cell do not touch: the box test before the divisions.
                if (!a.Intersects(b)) continue;
                if (CellOf(std::max(a.min.x, b.min.x), cellSize_) != x ||
                    CellOf(std::max(a.min.z, b.min.z), cellSize_) != z)
                    continue;
                Consider(i, g.collider);
            }
}

void PhysicsWorld::Step() {
    Compact();
    cells_.resize(colliders_.size());
    TakeVolumes();
    // The grouping depends on the groups alone: kept while no collider changed group, came or went.
    if (groupOf_ != lastGroupOf_) GroupByLayer();
    uint64_t cellsReady = 0; // groups whose cell ranges are computed in this step
    auto ensureCells = [&](int group) {
        if ((cellsReady >> group) & 1u) return;
        cellsReady |= uint64_t(1) << group;
        const Span g = Group(group);
        for (const uint32_t* i = g.first; i != g.second; ++i) {
            const Bounds& b = bounds_[*i];
            Cells& c = cells_[*i];
            c.x0 = CellOf(b.min.x, cellSize_);
            c.x1 = CellOf(b.max.x, cellSize_);
            c.z0 = CellOf(b.min.z, cellSize_);
            c.z1 = CellOf(b.max.z, cellSize_);
            c.large = int64_t(c.x1 - c.x0 + 1) * (c.z1 - c.z0 + 1) > kMaxCellsPerCollider;
        }
    };

    current_.clear();
    // Odd groups have trigger handlers: a pair of two even groups would tell nobody.
    for (int ga = 0; ga < 64; ++ga) {
        const Span a = Group(ga);
        if (a.first == a.second) continue;
        for (int gb = ga; gb < 64; ++gb) {
            const Span b = Group(gb);
            if (b.first == b.second || !((ga | gb) & 1) || !LayersCollide(ga >> 1, gb >> 1)) continue;
            const bool self = ga == gb;
            const size_t na = size_t(a.second - a.first), nb = size_t(b.second - b.first);
            if ((self ? na * na / 2 : na * nb) <= kBruteForcePairs) {
                BruteForce(a, b, self);
                continue;
            }
            // Hash the larger group, query it with the smaller one. Volumes too large to hash
            // meet the other group pair by pair.
            ensureCells(ga);
            ensureCells(gb);
            const Span hashed = nb >= na ? b : a;
            const Span query = nb >= na ? a : b;
            Hash(hashed);
            for (const uint32_t* i = query.first; i != query.second; ++i)
                if (!cells_[*i].large) QueryGrid(*i, self);
            for (const uint32_t* i = query.first; i != query.second; ++i)
                if (cells_[*i].large) BruteForce({i, i + 1}, self ? Span{i + 1, query.second} : hashed, false);
            // A large volume of the hashed group against the small ones of the other (in a
            // group of its own layer: the small ones before it, the later ones it met above).
            for (const uint32_t* j = hashed.first; j != hashed.second; ++j) {
                if (!cells_[*j].large) continue;
                const uint32_t* end = self ? j : query.second;
                for (const uint32_t* i = query.first; i != end; ++i)
                    if (!cells_[*i].large) Consider(*i, *j);
            }
        }
    }

    // Through a lambda, so the comparison is inlined into the sort (a function pointer is not).
    const auto less = [](const Pair& x, const Pair& y) { return Less(x, y); };
    std::sort(current_.begin(), current_.end(), less);

    entered_.clear();
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entered_), less);
    previous_.swap(current_);
    if (newHandlers_) DropOverlapsOfNewHandlers();
    std::copy(std::begin(layerMatrix_), std::end(layerMatrix_), lastLayerMatrix_);
    // Hooks may enable, disable or destroy colliders; Announce re-checks each one.
    for (const Pair& p : entered_) Announce(p);
}

// Whether the last step, had it followed every pair, would have found a and b overlapping.
bool PhysicsWorld::OverlappedLastStep(ObjectId a, ObjectId b) const {
    const auto ia = std::find(lastIds_.begin(), lastIds_.end(), a);
    const auto ib = std::find(lastIds_.begin(), lastIds_.end(), b);
    if (ia == lastIds_.end() || ib == lastIds_.end()) return false;
    const size_t i = size_t(ia - lastIds_.begin()), j = size_t(ib - lastIds_.begin());
    const int la = lastGroupOf_[i] >> 1, lb = lastGroupOf_[j] >> 1;
    const WorldVolume &va = lastVolumes_[i], &vb = lastVolumes_[j];
    return (lastLayerMatrix_[la] >> lb) & 1u && va.bounds.Intersects(vb.bounds) && va.Overlaps(vb);
}

// Pairs of an object that has gained its first trigger handler since the last step were not
// followed before; the ones that already overlapped then are not new.
void PhysicsWorld::DropOverlapsOfNewHandlers() {
    auto isNew = [this](ObjectId id) {
        const auto* c = static_cast<const Collider*>(Object::Resolve(id));
        return c && c->gameObject()->triggerHandlersSince() > lastHandlerEpoch_;
    };
    std::erase_if(entered_, [&](const Pair& p) { return (isNew(p.a) || isNew(p.b)) && OverlappedLastStep(p.a, p.b); });
}

void PhysicsWorld::Announce(const Pair& pair) {
    auto live = [](ObjectId id) -> Collider* {
        auto* c = static_cast<Collider*>(Object::Resolve(id));
        if (!c || c->IsDestroyPending() || !c->isActiveAndEnabled()) return nullptr;
        return c;
    };
    auto tell = [&live](ObjectId self, ObjectId other) {
        Collider* me = live(self);
        Collider* them = live(other);
        if (!me || !them) return;
        GameObject* go = me->gameObject();
        Ref<Collider> otherRef(them);
        for (size_t i = 0; i < go->components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
            if (!b || !b->isActiveAndEnabled() || b->IsDestroyPending()) continue;
            if (!otherRef) return;
            b->OnTriggerEnter(otherRef.Get());
        }
    };
    tell(pair.a, pair.b);
    tell(pair.b, pair.a);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) const {
    bool found = false;
    float best = maxDistance;
    for (Collider* c : colliders_) {
        if (!c || !mask.Contains(c->gameObject()->layer())) continue;
        if (auto t = c->Raycast(ray, best); t && (!found || *t < best)) {
            found = true;
            best = *t;
            hit.collider = c;
            hit.distance = *t;
            hit.point = ray.GetPoint(*t);
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) {
    Runtime* rt = Runtime::Current();
    auto* world = rt ? rt->FindSubsystem<PhysicsWorld>() : nullptr;
    return world && world->Raycast(ray, maxDistance, mask, hit);
}

} // namespace Engine
