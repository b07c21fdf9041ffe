#pragma once
// Trigger volumes. Every enabled collider on an active object takes part in the physics step:
// when two colliders on different objects start to overlap, every behaviour on each object
// gets OnTriggerEnter(the other collider), once per start of overlap. Shapes are spheres and
// boxes; boxes are axis-aligned in world space (the object's rotation does not turn them),
// which suits the flat arena. Subclasses overriding OnEnable/OnDisable must call these.

#include "platform/engine/Component.h"
#include "platform/engine/Ray.h"

#include <glm/glm.hpp>

#include <optional>

namespace Engine {

struct Bounds {
    glm::vec3 min{0.0f}, max{0.0f};
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
};

enum class ColliderShape { Sphere = 0, Box = 1 };

// A collider's volume in world space, taken once per physics step so the broad phase reads
// contiguous bounds and the narrow phase needs no transforms.
struct WorldVolume {
    Bounds bounds;
    glm::vec3 center{0.0f}; // spheres only
    float radius = 0;       // spheres only
    ColliderShape shape = ColliderShape::Box;

    bool Overlaps(const WorldVolume& other) const;
};

class Collider : public Behaviour {
public:
    glm::vec3 center{0.0f}; // local offset of the volume from the object's origin

    ColliderShape shape() const { return shape_; }
    Bounds WorldBounds() const { return Volume().bounds; }
    // Not virtual: the physics step takes every collider's volume each step.
    WorldVolume Volume() const;
    bool Overlaps(const Collider& other) const { return Volume().Overlaps(other.Volume()); }
    // Distance along the ray to the first point of the volume, if within maxDistance; a ray
    // starting inside hits at 0.
    virtual std::optional<float> Raycast(const Ray& ray, float maxDistance) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("center", &Collider::center);
    }

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    glm::vec3 WorldCenter() const;
    glm::vec3 WorldCenter(const Transform& t) const;

private:
    friend class PhysicsWorld;
    ColliderShape shape_;
    int worldSlot_ = -1; // index in the physics world's list while registered
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f; // local units, scaled by the largest axis of the object's world scale

    SphereCollider() : Collider(ColliderShape::Sphere) {}
    std::optional<float> Raycast(const Ray& ray, float maxDistance) const override;
    glm::vec3 WorldSphereCenter() const { return WorldCenter(); }
    float WorldRadius() const;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<Collider>().Field("radius", &SphereCollider::radius);
    }

private:
    float WorldRadius(const Transform& t) const;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f}; // local units, scaled by the object's world scale

    BoxCollider() : Collider(ColliderShape::Box) {}
    std::optional<float> Raycast(const Ray& ray, float maxDistance) const override;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<Collider>().Field("size", &BoxCollider::size);
    }
};

// Registers the collider types for templates and scenes.
void RegisterPhysicsTypes();

} // namespace Engine
