/*
 * Overrides component fields from command line pairs while scenes are being built. Check and
 * Install split the pairs in the same way; Check reports unknown names up front, and Install
 * leaves a listener that walks each new scene's objects and writes the values through the type
 * registry.
 */
#include "apps/dino/SceneFields.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeRegistry.h"

#include <memory>

namespace Dino {
namespace {

struct FieldSet {
    std::string type, field;
    Engine::Json value;
};

// Cuts at the first dot. With no dot both names are the whole text, since npos + 1 wraps to 0. The
// value 3 becomes a number, while abc is not JSON and stays text.
FieldSet Split(const std::pair<std::string, std::string>& pair) {
    const size_t dot = pair.first.find('.');
    FieldSet f{pair.first.substr(0, dot), pair.first.substr(dot + 1), {}};
    f.value = Engine::Json::parse(pair.second, nullptr, /*allow_exceptions=*/false);
    if (f.value.is_discarded()) f.value = pair.second;
    return f;
}

// Handles the object's own components first, then its children at every depth.
void Apply(Engine::GameObject* object, const std::vector<FieldSet>& sets) {
    for (const auto& component : object->components()) {
        const Engine::TypeInfo* info = Engine::TypeRegistry::Of(*component);
        if (!info) continue;
        for (const FieldSet& set : sets) {
            if (info->name != set.type) continue;
            const Engine::FieldInfo* field = info->FindField(set.field);
            Engine::FieldReadContext ctx;
            ctx.file = "--scene-field";
            ctx.jsonPath = "/" + set.type + "." + set.field;
            // Object paths resolve to null here, so a value cannot point a field at another object
            // in the scene.
            ctx.resolve = [](std::string_view) -> Engine::GameObject* { return nullptr; };
            // A value the field cannot read is logged, and the remaining fields are still applied.
            if (field && !field->read(*component, set.value, ctx))
                Engine::Log::Error("scene field " + set.type + "." + set.field + " on " + object->name() + ": " +
                                   ctx.error);
        }
    }
    for (size_t i = 0; i < object->childCount(); ++i) Apply(object->child(i), sets);
}

} // namespace

bool SceneFields::Check(const Pairs& fields, std::string& error) {
    for (const auto& pair : fields) {
        const FieldSet f = Split(pair);
        const Engine::TypeInfo* info = Engine::TypeRegistry::Find(f.type);
        if (!info) {
            error = "--scene-field " + pair.first + ": no component type '" + f.type + "'";
            return false;
        }
        if (!info->FindField(f.field)) {
            error = "--scene-field " + pair.first + ": " + f.type + " has no field '" + f.field + "'";
            return false;
        }
    }
    return true;
}

void SceneFields::Install(Pairs fields) {
    if (fields.empty()) return;
    // Splits once and moves the result into the listener, so the values are not parsed again for
    // each scene.
    std::vector<FieldSet> sets;
    for (const auto& pair : fields) sets.push_back(Split(pair));
    Engine::SceneManager::AddSceneBuiltListener([sets = std::move(sets)](Engine::Scene& scene) {
        for (Engine::GameObject* root : scene.GetRootGameObjects()) Apply(root, sets);
    });
}

} // namespace Dino
