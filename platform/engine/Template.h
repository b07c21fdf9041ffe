#pragma once
// Templates (prefabs): object trees described in JSON under assets/, loaded by resource path
// ("Dino/Dino1001" is assets/Dino/Dino1001.json) and instantiated any number of times.
//
// Node format, used by templates and by scene files ({"objects": [node, …]}):
//   {
//     "name": "BtPlay", "active": true, "tag": "Untagged", "layer": 5,
//     "transform": {"type": "Transform", "localPosition": [0, 0, 0], "localRotation": [0, 0, 0],
//                   "localScale": [1, 1, 1]},
//     "components": [{"type": "Button", "enabled": true, "target": "Icon"}],
//     "children": [node, …],
//     "template": "UI/Common/Panel"   // optional: start from another template's tree; this node's
//   }                                 // name/active/tag/layer/transform override it and its
//                                     // components and children are added to it
// In a node with a template, a component entry with "override": true sets fields of the
// template's first component of that type instead of adding one:
//   {"template": "Dino/Dino1005", "components": [{"type": "SkeletonAnimation", "override": true,
//                                                  "animation": "Move", "flipX": true}]}
// Every key is checked: an unknown key, component type or field, or a reference to a missing
// child, fails the load with "file: /json/path: what". References are paths from the template's
// root ("" is the root itself); in scene files the first step names a root object.
// A template's prototype never wakes up; clones made by Instantiate do.

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Scene.h"

#include <memory>
#include <string>

namespace Engine {

class Template {
public:
    const std::string& path() const { return path_; }
    const GameObject& prototype() const { return *prototype_; }

    // For Resources::Load<Template>(path).
    static std::shared_ptr<Template> LoadResource(const std::string& path);
    // Builds a template from a node; nullptr with `error` set on failure. `file` names the
    // source in messages.
    static std::shared_ptr<Template> FromJson(const Json& node, const std::string& file, std::string& error);

    ~Template();

private:
    Template() = default;
    std::string path_;
    std::unique_ptr<GameObject> prototype_;
};

class TemplateLoader {
public:
    // A detached, inactive-until-attached tree; nullptr with `error` set on failure.
    static std::unique_ptr<GameObject> BuildObject(const Json& node, const std::string& file, std::string& error);
    // Reads "Scenes/<name>" and builds its roots into a scene that is not yet live.
    static std::unique_ptr<Scene> BuildScene(const std::string& name, std::string& error);
};

} // namespace Engine
