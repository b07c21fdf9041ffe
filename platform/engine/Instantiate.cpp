/*
 * Copies an object tree through the type registry and attaches the result. CloneTree walks the
 * source depth first, makes the matching objects and components, records each pair in the
 * CloneContext and queues a CopyJob where the type is known. Clone then runs those jobs to fill in
 * the fields. CloneAndAttach renames the root and passes it to GameObject::AttachNew, so
 * activation hooks meet a copy that is already filled in.
 */
#include "platform/engine/Instantiate.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace Engine {
namespace {

// A component pair whose fields are still to be copied. The raw pointers hold because both trees
// stay alive until Clone has run the jobs.
struct CopyJob {
    const Component* from;
    Component* to;
    const TypeInfo* type;
};

std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneContext& map, std::vector<CopyJob>& jobs);

} // namespace

// The copy is built in two passes: the tree with empty components first, so that the map
// knows every copied object before any reference field is remapped.
std::unique_ptr<GameObject> ObjectCloner::Clone(const GameObject& original, CloneContext& map) {
    std::vector<CopyJob> jobs;
    std::unique_ptr<GameObject> root = CloneTree(original, map, jobs);
    for (const CopyJob& job : jobs) {
        for (const FieldInfo& f : job.type->fields) f.copy(*job.from, *job.to, map);
        // Written straight to the member while the copy is detached; ActivateBehaviour reads the
        // flag once the copy is attached.
        if (auto* b = dynamic_cast<Behaviour*>(job.to)) b->enabled_ = static_cast<const Behaviour*>(job.from)->enabled_;
    }
    return root;
}

namespace {

// Null means that the type is not registered or has no create function; the caller chooses between
// a fallback and leaving the component out.
std::unique_ptr<Component> NewLike(const Component& c) {
    const TypeInfo* type = TypeRegistry::Of(c);
    if (!type || !type->create) return nullptr;
    return type->create();
}

std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneContext& map, std::vector<CopyJob>& jobs) {
    std::unique_ptr<Component> t = NewLike(*src.transform());
    // A unique_ptr does not downcast by itself, so the pointer is released and wrapped again. If
    // no transform could be made, a plain one takes its place, as an object cannot be built
    // without one.
    std::unique_ptr<Transform> transform(static_cast<Transform*>(t.release()));
    if (!transform) transform = std::make_unique<Transform>();
    std::unique_ptr<GameObject> go = ObjectCloner::MakeDetachedCopy(src, std::move(transform));
    map.Map(&src, go.get());
    for (size_t i = 0; i < src.components().size(); ++i) {
        const Component& from = *src.components()[i];
        // MakeDetachedCopy has already put the transform at index 0, so only the later components
        // are created here.
        Component* to = i == 0 ? go->transform() : nullptr;
        if (!to) {
            std::unique_ptr<Component> made = NewLike(from);
            if (!made) {
                Log::Error("Instantiate: component type " + std::string(typeid(from).name()) + " on '" + src.name() +
                           "' is not registered; the copy goes without it");
                // Skipping leaves the component out of the map as well as out of the job list.
                continue;
            }
            to = ObjectCloner::AdoptComponent(*go, std::move(made));
        }
        map.Map(&from, to);
        if (const TypeInfo* type = TypeRegistry::Of(from)) jobs.push_back({&from, to, type});
    }
    // The recursion shares `map` and `jobs`, so a reference from one branch to another can be
    // remapped once the whole tree exists. Sibling order is kept.
    for (size_t i = 0; i < src.childCount(); ++i) ObjectCloner::AdoptChild(*go, CloneTree(*src.child(i), map, jobs));
    return go;
}

} // namespace

std::unique_ptr<GameObject> ObjectCloner::MakeDetachedCopy(const GameObject& src,
                                                           std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> go = GameObject::MakeDetached(src.name_, std::move(transform));
    go->tag_ = src.tag_;
    go->layer_ = src.layer_;
    go->activeSelf_ = src.activeSelf_;
    return go;
}

Component* ObjectCloner::AdoptComponent(GameObject& go, std::unique_ptr<Component> c) {
    c->gameObject_ = &go;
    // Going through Attach keeps the trigger handler count right. Unlike GameObject::AddComponent,
    // this runs no hooks and reports no hierarchy change.
    return go.Attach(std::move(c));
}

void ObjectCloner::AdoptChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->parent_ = &parent;
    // The scene pointer is not touched here; AttachNew sets it through the whole subtree later.
    parent.children_.push_back(std::move(child));
}

GameObject* ObjectCloner::Attach(std::unique_ptr<GameObject> object, Transform* parent, const glm::vec3* position,
                                 const glm::quat* rotation) {
    return GameObject::AttachNew(std::move(object), parent, position, rotation);
}

namespace {

GameObject* CloneAndAttach(const GameObject& original, Transform* parent, const glm::vec3* position,
                           const glm::quat* rotation, CloneContext& map) {
    std::unique_ptr<GameObject> copy = ObjectCloner::Clone(original, map);
    copy->SetName(original.name() + "(Clone)");
    return ObjectCloner::Attach(std::move(copy), parent, position, rotation);
}

} // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    CloneContext map;
    // With null for position and rotation, AttachNew leaves the copied transform values as they
    // are.
    return CloneAndAttach(original, parent, nullptr, nullptr, map);
}

GameObject* Instantiate(const Template& source, Transform* parent) {
    CloneContext map;
    return CloneAndAttach(source.prototype(), parent, nullptr, nullptr, map);
}

GameObject* Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    CloneContext map;
    return CloneAndAttach(source.prototype(), parent, &position, &rotation, map);
}

Component* InstantiateComponent(const Component& component, Transform* parent) {
    CloneContext map;
    GameObject* copy = CloneAndAttach(*component.gameObject(), parent, nullptr, nullptr, map);
    // A null `copy` means that AttachNew found no active scene and the clone is already freed, so
    // the pointers in the map must not be used.
    return copy ? static_cast<Component*>(map.Find(&component)) : nullptr;
}

} // namespace Engine
