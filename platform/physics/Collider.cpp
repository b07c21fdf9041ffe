/*
 * Turns colliders into world-space volumes, tests those for overlap, answers ray queries and keeps
 * enabled colliders listed in the current runtime's physics world. Volume() snapshots the
 * transform into a WorldVolume, and Overlaps works on such snapshots alone, choosing the test by
 * shape. Raycast reads the transform afresh on each call: boxes through WorldBounds, spheres
 * through WorldCenter and WorldRadius.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Clamping the centre into the box gives the box point nearest to it; a centre inside clamps to
// itself, at distance 0. Touching counts: a centre 2 units off a face with radius 2 compares 4 <=
// 4.
bool SphereBox(const WorldVolume& sphere, const WorldVolume& box) {
    const glm::vec3 closest = glm::clamp(sphere.center, box.bounds.min, box.bounds.max);
    const glm::vec3 d = sphere.center - closest;
    return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

} // namespace

bool WorldVolume::Overlaps(const WorldVolume& other) const {
    const bool aSphere = shape == ColliderShape::Sphere;
    const bool bSphere = other.shape == ColliderShape::Sphere;
    if (aSphere && bSphere) {
        const glm::vec3 d = center - other.center;
        const float r = radius + other.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (aSphere) return SphereBox(*this, other);
    if (bSphere) return SphereBox(other, *this);
    return bounds.Intersects(other.bounds);
}

glm::vec3 Collider::WorldCenter() const { return WorldCenter(*transform()); }

glm::vec3 Collider::WorldCenter(const Transform& t) const {
    // Most volumes sit on their object's origin: the position alone, without the whole matrix
    // of a transform that moved since it was last built.
    if (center == glm::vec3(0.0f)) return t.position();
    return glm::vec3(t.localToWorldMatrix() * glm::vec4(center, 1.0f));
}

void Collider::OnEnable() {
    if (Runtime* rt = Runtime::Current()) rt->Subsystem<PhysicsWorld>().Add(this);
}

void Collider::OnDisable() {
    // The lookup may yield null, so disabling without a physics world does nothing.
    if (Runtime* rt = Runtime::Current())
        if (auto* world = rt->FindSubsystem<PhysicsWorld>()) world->Remove(this);
}

float SphereCollider::WorldRadius() const { return WorldRadius(*transform()); }

float SphereCollider::WorldRadius(const Transform& t) const {
    // Volume() repeats this formula; keep the two in step, or rays and overlaps would see
    // different spheres.
    const glm::vec3 s = glm::abs(t.lossyScale());
    return radius * std::max(s.x, std::max(s.y, s.z));
}

WorldVolume Collider::Volume() const {
    const GameObject& go = *gameObject();
    const Transform& t = *go.transform();
    // A root's world position and scale are its local ones, the same bits its matrix holds:
    // no calls for the common case of a volume on a root object's origin.
    const bool root = !go.parentObject();
    const glm::vec3 scale = root ? t.localScale() : t.lossyScale();
    const glm::vec3 c = center != glm::vec3(0.0f) ? glm::vec3(t.localToWorldMatrix() * glm::vec4(center, 1.0f))
                        : root                    ? t.localPosition()
                                                  : t.position();
    if (shape_ == ColliderShape::Sphere) {
        const glm::vec3 s = glm::abs(scale);
        // The cast relies on shape_, which each subclass's constructor fixes, as Volume() is not
        // virtual.
        const float r = static_cast<const SphereCollider*>(this)->radius * std::max(s.x, std::max(s.y, s.z));
        return {.bounds = {c - glm::vec3(r), c + glm::vec3(r)}, .center = c, .radius = r, .shape = shape_};
    }
    // Without abs a mirrored scale would swap min and max: size 2 at scale -3 gives half 3, not
    // -3.
    const glm::vec3 half = glm::abs(static_cast<const BoxCollider*>(this)->size * scale) * 0.5f;
    return {.bounds = {c - half, c + half}};
}

// Solves t*t + 2bt + c = 0, which holds only for a direction of unit length. From 5 units before
// the centre with radius 1: b = -5, c = 24, disc = 1, so the near hit is t = 4.
std::optional<float> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    const glm::vec3 oc = ray.origin - WorldCenter();
    const float r = WorldRadius();
    const float b = glm::dot(oc, ray.direction);
    const float c = glm::dot(oc, oc) - r * r;
    if (c <= 0) return 0.0f; // starts inside
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    return t;
}

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    // Slab test; an axis the ray runs parallel to must already contain the origin.
    const Bounds b = WorldBounds();
    // The range of t inside all slabs so far. Starting at 0 makes a ray from inside hit at 0, and
    // starting at maxDistance rejects boxes beyond it: a slab entered at 6 with maxDistance 5
    // leaves tMin > tMax.
    float tMin = 0, tMax = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        if (std::abs(d) < 1e-8f) {
            if (o < b.min[axis] || o > b.max[axis]) return std::nullopt;
            continue;
        }
        float t1 = (b.min[axis] - o) / d, t2 = (b.max[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    return tMin;
}

void RegisterPhysicsTypes() {
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<BoxCollider2D>("BoxCollider2D");
}

} // namespace Engine
