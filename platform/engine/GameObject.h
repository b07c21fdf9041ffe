#pragma once
// GameObject: a named node of a scene with a Transform, components and children.
// Ownership: a scene owns its root objects, an object owns its children and components.
// Destroy() is deferred to the end of the frame; until then the object stays reachable but
// receives no further Update hooks.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    // A new active root object in the active scene, or a child of `parent` when given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a Transform subclass (RectTransform for UI objects).
    template <class TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // 0-31, matched against layer masks by cameras and rays.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    // The scene this object belongs to; nullptr for template prototypes.
    Scene* scene() const { return scene_; }
    GameObject* parentObject() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const { return children_[index].get(); }
    // Room for `count` children, so adding up to that many later does not allocate.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    bool IsDestroyPending() const { return destroyPending_; }
    // The HierarchyGeneration of the last change reported at this object (0: none yet).
    uint64_t lastHierarchyChange() const { return lastHierarchyChange_; }

    // --- components ---
    template <class T>
    T* AddComponent();
    // Attaches an already created component (used by template loading and cloning).
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Whether a component of this object handles OnTriggerEnter: the trigger step leaves out
    // overlaps between objects that have none, since nobody would be told.
    bool hasTriggerHandlers() const { return triggerHandlers_ > 0; }
    // The value of TriggerHandlerEpoch() when this object last gained its first handler (0:
    // never). The trigger step compares it with the epoch of its previous step.
    uint64_t triggerHandlersSince() const { return triggerHandlersSince_; }
    // Counts every time any object gains its first trigger handler.
    static uint64_t TriggerHandlerEpoch();

private:
    friend class Transform;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneSystem;
    friend class ObjectCloner;
    friend class TemplateLoader;
    friend class TreeBuilder;
    friend void NoteHierarchyChange(const GameObject& where);

    explicit GameObject(std::string name);
    static std::unique_ptr<GameObject> MakeDetached(std::string name, std::unique_ptr<Transform> transform);
    // Gives a detached object to `parent`, or to the active scene as a root, places it at the
    // world pose when given, and then activates it.
    static GameObject* AttachNew(std::unique_ptr<GameObject> object, Transform* parent,
                                 const glm::vec3* position = nullptr, const glm::quat* rotation = nullptr);
    static void SetSceneRecursive(GameObject* object, Scene* scene);
    template <class F>
    void VisitSubtree(F&& f, bool includeInactive) const;
    // Every component joins and leaves components_ through these.
    Component* Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Component> Detach(std::vector<std::unique_ptr<Component>>::iterator it);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool tearingDown_ = false;                 // OnDisable/OnDestroy being delivered before it is freed
    mutable uint64_t lastHierarchyChange_ = 0; // stamped by NoteHierarchyChange
    uint32_t triggerHandlers_ = 0;
    uint64_t triggerHandlersSince_ = 0;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr; // components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_; // sibling order
};

// Marks an object (and its subtree) or a component for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a root object (and its subtree) alive across scene loads. Non-roots: their root is kept.
void DontDestroyOnLoad(GameObject* object);

// ---------------------------------------------------------------------------------------------

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return AttachNew(MakeDetached(std::move(name), std::make_unique<TTransform>()), parent);
}

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>) component->handlesTriggers_ = HandlesTriggers<T>();
    return static_cast<T*>(AddComponent(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class F>
void GameObject::VisitSubtree(F&& f, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scene_ != nullptr) return;
    if (!f(this)) return;
    for (const auto& c : children_) c->VisitSubtree(f, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitSubtree(
        [&](const GameObject* go) {
            if (!found) found = go->GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitSubtree(
        [&](const GameObject* go) {
            go->GetComponents(out);
            return true;
        },
        includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace Engine
