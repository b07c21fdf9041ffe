#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int kMaxCellsPerCollider = 64;

uint64_t CellKey(int x, int z) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(z); }

bool IdLess(ObjectId a, ObjectId b) { return a.index != b.index ? a.index < b.index : a.generation < b.generation; }

} // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime_.AddPhaseHook(FramePhase::AfterFixedStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() { runtime_.RemovePhaseHook(hook_); }

void PhysicsWorld::Add(Collider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider* c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), c);
    if (it != colliders_.end()) {
        *it = nullptr;
        holes_ = true;
    }
}

void PhysicsWorld::SetCellSize(float size) { cellSize_ = std::max(0.01f, size); }

size_t PhysicsWorld::colliderCount() const {
    return static_cast<size_t>(std::count_if(colliders_.begin(), colliders_.end(), [](Collider* c) { return c; }));
}

void PhysicsWorld::Compact() {
    if (!holes_) return;
    std::erase(colliders_, nullptr);
    holes_ = false;
}

bool PhysicsWorld::Less(const Pair& x, const Pair& y) {
    if (x.a != y.a) return IdLess(x.a, y.a);
    return IdLess(x.b, y.b);
}

void PhysicsWorld::Step() {
    Compact();
    const size_t n = colliders_.size();
    bounds_.resize(n);
    cells_.clear();
    large_.clear();
    candidates_.clear();
    for (uint32_t i = 0; i < n; ++i) {
        bounds_[i] = colliders_[i]->WorldBounds();
        const int x0 = static_cast<int>(std::floor(bounds_[i].min.x / cellSize_));
        const int x1 = static_cast<int>(std::floor(bounds_[i].max.x / cellSize_));
        const int z0 = static_cast<int>(std::floor(bounds_[i].min.z / cellSize_));
        const int z1 = static_cast<int>(std::floor(bounds_[i].max.z / cellSize_));
        if (int64_t(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerCollider) {
            large_.push_back(i);
            continue;
        }
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) cells_.push_back({CellKey(x, z), i});
    }
    std::sort(cells_.begin(), cells_.end(), [](const CellEntry& a, const CellEntry& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.collider < b.collider;
    });

    auto consider = [this](uint32_t i, uint32_t j) {
        Collider* a = colliders_[i];
        Collider* b = colliders_[j];
        if (a->gameObject() == b->gameObject() || !bounds_[i].Intersects(bounds_[j])) return;
        Pair p{a->Id(), b->Id()};
        if (IdLess(p.b, p.a)) std::swap(p.a, p.b);
        candidates_.push_back(p);
    };
    for (size_t s = 0; s < cells_.size();) {
        size_t e = s;
        while (e < cells_.size() && cells_[e].cell == cells_[s].cell) ++e;
        for (size_t i = s; i < e; ++i)
            for (size_t j = i + 1; j < e; ++j) consider(cells_[i].collider, cells_[j].collider);
        s = e;
    }
    // Duplicates (two large colliders meet twice) go with the sort and unique below.
    for (uint32_t big : large_)
        for (uint32_t j = 0; j < n; ++j)
            if (j != big) consider(big, j);

    std::sort(candidates_.begin(), candidates_.end(), Less);
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    current_.clear();
    for (const Pair& p : candidates_) {
        auto* a = static_cast<Collider*>(Object::Resolve(p.a));
        auto* b = static_cast<Collider*>(Object::Resolve(p.b));
        if (a && b && a->Overlaps(*b)) current_.push_back(p);
    }

    entered_.clear();
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entered_), Less);
    previous_.swap(current_);
    // Hooks may enable, disable or destroy colliders; Announce re-checks each one.
    for (const Pair& p : entered_) Announce(p);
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
