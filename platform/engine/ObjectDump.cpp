/*
 * Turns live objects into JSON by walking down from scenes to root objects, their components and
 * their children. Field values come from the type registry's write functions, so a component's
 * registered fields decide what is shown. DumpObject calls itself for each child, so nesting in
 * the output mirrors the hierarchy.
 */
#include "platform/engine/ObjectDump.h"

#include "platform/engine/Scene.h"
#include "platform/engine/TypeRegistry.h"

namespace Engine {
namespace {

Json DumpComponent(const Component& c, FieldWriteContext& ctx) {
    Json j = Json::object();
    const TypeInfo* type = TypeRegistry::Of(c);
    // An unregistered type still gets an entry, but under the compiler's own spelling of its name
    // and without fields.
    j["type"] = type ? type->name : std::string(typeid(c).name());
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) j["enabled"] = b->enabled();
    if (type)
        for (const FieldInfo& f : type->fields) j[f.name] = f.write(c, ctx);
    return j;
}

} // namespace

Json DumpObject(const GameObject& go) {
    FieldWriteContext ctx;
    Json j = Json::object();
    j["name"] = go.name();
    j["active"] = go.activeSelf();
    j["activeInHierarchy"] = go.activeInHierarchy();
    j["tag"] = go.tag();
    j["layer"] = go.layer();
    j["transform"] = DumpComponent(*go.transform(), ctx);
    Json comps = Json::array();
    // Starts at 1 because the transform already has its own key above.
    for (size_t i = 1; i < go.components().size(); ++i) comps.push_back(DumpComponent(*go.components()[i], ctx));
    j["components"] = std::move(comps);
    Json children = Json::array();
    for (size_t i = 0; i < go.childCount(); ++i) children.push_back(DumpObject(*go.child(i)));
    j["children"] = std::move(children);
    return j;
}

Json DumpScenes() {
    Json out = Json::array();
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        // Either scene may be null; it is then left out rather than written as an empty entry.
        if (!s) continue;
        Json scene = Json::object();
        scene["name"] = s->name();
        Json roots = Json::array();
        for (GameObject* r : s->GetRootGameObjects()) roots.push_back(DumpObject(*r));
        scene["objects"] = std::move(roots);
        out.push_back(std::move(scene));
    }
    return out;
}

} // namespace Engine
