/*
 * Builds the object behind a template-backed singleton: it loads the template, clones it, names
 * and resets the clone, then attaches it under a canvas. The unique_ptr owns the clone until
 * Attach takes it over, and the caller gets a plain pointer.
 */
#include "sdk/common/SingletonTemplate.h"

#include "platform/engine/Instantiate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

namespace KelvoCommon {

Engine::GameObject* InstantiateFromTemplate(const TemplateAttribute& attribute, const std::string& className) {
    const std::string path = attribute.name.empty() ? className : attribute.name;
    std::shared_ptr<const Engine::Template> source = Engine::Resources::Load<Engine::Template>(path);
    if (!source) {
        Engine::Log::Error(className + ": no template \"" + path + "\"; an empty object is made instead");
        return nullptr;
    }
    // Named before it wakes, so a nested INSTANCE() from its Awake finds this very object.
    Engine::CloneContext map;
    std::unique_ptr<Engine::GameObject> copy = Engine::ObjectCloner::Clone(source->prototype(), map);
    copy->SetName(className);
    copy->transform()->SetLocalPosition(glm::vec3(0.0f));
    copy->transform()->SetLocalScale(glm::vec3(1.0f));
    // The lookup sees active objects only, so a switched-off "PopupCanvas" makes the popup fall
    // back to "Canvas".
    Engine::GameObject* canvas = FindSceneObject("PopupCanvas");
    if (!canvas) canvas = FindSceneObject("Canvas");
    if (!canvas)
        Engine::Log::Warning(className + ": no \"PopupCanvas\" or \"Canvas\" object; the popup stays a root object");
    Engine::GameObject* object = Engine::ObjectCloner::Attach(std::move(copy), canvas ? canvas->transform() : nullptr);
    // Set after Attach, because the clone has no siblings under the canvas before that.
    if (canvas) object->transform()->SetSiblingIndex(attribute.siblingIndex);
    return object;
}

} // namespace KelvoCommon
