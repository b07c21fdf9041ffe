#pragma once
// Cloning: templates and live objects are copied through the reflection table. References
// that point inside the copied tree are remapped to the copy; others keep their target.
// Only registered component types are copied (others are skipped with a log line), and only
// their registered fields: other members start at their defaults, as in a fresh component.
// The clone is named after the original with "(Clone)" appended and wakes up when attached
// to a live scene, like any new object.

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class ObjectCloner {
public:
    // A detached copy of `original` and its subtree. `map` receives every original → copy pair.
    static std::unique_ptr<GameObject> Clone(const GameObject& original, CloneContext& map);
    // Attaches a detached tree under `parent` or to the active scene and wakes it up.
    static GameObject* Attach(std::unique_ptr<GameObject> object, Transform* parent,
                              const glm::vec3* position = nullptr, const glm::quat* rotation = nullptr);

    // Building blocks of Clone, also used by the template loader.
    static std::unique_ptr<GameObject> MakeDetachedCopy(const GameObject& src, std::unique_ptr<Transform> transform);
    static Component* AdoptComponent(GameObject& object, std::unique_ptr<Component> component);
    static void AdoptChild(GameObject& parent, std::unique_ptr<GameObject> child);
};

// Under `parent` (keeping the original's local position, rotation and scale), or as a root
// of the active scene.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
// Placed at a world position and rotation, set before the clone's Awake runs.
GameObject* Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

// Clones the component's object and returns the copy's matching component.
Component* InstantiateComponent(const Component& component, Transform* parent);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& component, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(component, parent));
}

} // namespace Engine
