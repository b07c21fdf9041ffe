/*
 * Searches the live scenes depth first for an active object with exactly the given name, testing a
 * parent before its children.
 */
#include "sdk/common/SceneObjects.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace KelvoCommon {
namespace {

Engine::GameObject* FindIn(Engine::GameObject* object, std::string_view name) {
    // Returning here skips the whole subtree, so nothing below an inactive object is found.
    if (!object->activeInHierarchy() || object->IsDestroyPending()) return nullptr;
    if (object->name() == name) return object;
    for (size_t i = 0; i < object->childCount(); ++i)
        if (Engine::GameObject* found = FindIn(object->child(i), name)) return found;
    return nullptr;
}

} // namespace

Engine::GameObject* FindSceneObject(std::string_view name) {
    if (!Engine::Runtime::Current()) return nullptr;
    Engine::GameObject* found = nullptr;
    Engine::CurrentSceneSystem().ForEachLiveRoot([&](Engine::GameObject* root) {
        // Once found is set, the remaining roots are visited but not searched.
        if (!found) found = FindIn(root, name);
    });
    return found;
}

} // namespace KelvoCommon
