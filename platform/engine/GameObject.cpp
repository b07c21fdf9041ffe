/*
 * Builds objects, links them into the scene tree and keeps the bookkeeping that goes with it.
 * Creation takes two steps: MakeDetached makes an object around its transform, and AttachNew hands
 * it to a parent or to the active scene, sets the scene pointer through the subtree, applies the
 * pose and then lets Lifecycle activate it. Attach and Detach keep the count of trigger handlers
 * in step with the component list. Destroy requests are passed on to Lifecycle, which queues them.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/HierarchyChange.h"

#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

#include <algorithm>

namespace Engine {
namespace {

uint64_t triggerHandlerEpoch = 0;

} // namespace

uint64_t GameObject::TriggerHandlerEpoch() { return triggerHandlerEpoch; }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    // The epoch moves only when the count goes from 0 to 1, so a second handler leaves
    // triggerHandlersSince_ alone, while losing the last one and gaining another stamps anew.
    // handlesTriggers_ must be set before this call and stay the same while attached, or Detach
    // would miscount.
    if (auto* b = dynamic_cast<Behaviour*>(component.get()); b && b->handlesTriggers_ && triggerHandlers_++ == 0)
        triggerHandlersSince_ = ++triggerHandlerEpoch;
    components_.push_back(std::move(component));
    return components_.back().get();
}

std::unique_ptr<Component> GameObject::Detach(std::vector<std::unique_ptr<Component>>::iterator it) {
    if (auto* b = dynamic_cast<Behaviour*>(it->get()); b && b->handlesTriggers_) --triggerHandlers_;
    // Moved out before the erase, so the component outlives its slot and the caller decides when
    // it is freed.
    std::unique_ptr<Component> out = std::move(*it);
    components_.erase(it);
    return out;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first, then components; the transform (components_[0]) goes last.
    children_.clear();
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

std::unique_ptr<GameObject> GameObject::MakeDetached(std::string name, std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    // The raw pointers are taken before the push below empties `transform`. It must be the first
    // component: cloning pairs index 0 with the transform.
    transform->gameObject_ = go.get();
    go->transform_ = transform.get();
    go->components_.push_back(std::move(transform));
    return go;
}

GameObject* GameObject::AttachNew(std::unique_ptr<GameObject> object, Transform* parent, const glm::vec3* position,
                                  const glm::quat* rotation) {
    GameObject* go = object.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        go->parent_ = p;
        p->children_.push_back(std::move(object));
        NoteHierarchyChange(*p);
        SetSceneRecursive(go, p->scene_);
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        if (!scene) {
            Log::Error("GameObject '" + go->name() + "' created without a runtime; it is discarded");
            // `object` still owns the new object here, so this return frees it and `go` must not
            // leave the function.
            return nullptr;
        }
        scene->roots_.push_back(std::move(object));
        SetSceneRecursive(go, scene);
    }
    go->transform_->MarkWorldDirty();
    if (position) go->transform_->SetPosition(*position);
    if (rotation) go->transform_->SetRotation(*rotation);
    // Activation comes last, so that Awake and OnEnable already see the parent, the scene and the
    // pose.
    Lifecycle::RefreshActive(go);
    return go;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return AttachNew(MakeDetached(std::move(name), std::make_unique<Transform>()), parent);
}

void GameObject::SetSceneRecursive(GameObject* object, Scene* scene) {
    object->scene_ = scene;
    for (const auto& c : object->children_) SetSceneRecursive(c.get(), scene);
}

// Out-of-range layers are pulled to the nearest end: -1 becomes 0 and 40 becomes 31.
void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    NoteHierarchyChange(*this); // even when the hierarchy above keeps it inactive
    Lifecycle::RefreshActive(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("AddComponent: '" + name_ + "' already has a transform; the second one is discarded");
        return nullptr;
    }
    Component* c = component.get();
    c->gameObject_ = this;
    // A component added to an object already marked for destruction inherits the mark, which makes
    // ActivateBehaviour return before its Awake.
    c->destroyPending_ = destroyPending_;
    Attach(std::move(component));
    NoteHierarchyChange(*this);
    if (auto* b = dynamic_cast<Behaviour*>(c); b && activeInHierarchy_) Lifecycle::ActivateBehaviour(b);
    return c;
}

void Destroy(GameObject* object) {
    if (object) Lifecycle::QueueDestroy(object);
}

void Destroy(Component* component) {
    if (component) Lifecycle::QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parentObject()) root = root->parentObject();
    if (root != object) {
        Log::Warning("DontDestroyOnLoad: '" + object->name() + "' is not a root; keeping its root '" + root->name() +
                     "' instead");
    }
    if (Runtime* rt = Runtime::Current()) rt->scenes().MoveToPersistent(root);
}

} // namespace Engine
