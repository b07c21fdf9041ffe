/*
 * Keeps a flat table of names and type-checking callbacks, which Invoke searches for each
 * component of an object.
 */
#include "platform/ui/ComponentMethods.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

struct Method {
    std::string name;
    std::function<bool(Component&)> call;
};

std::vector<Method>& Table() {
    // Built on first use, so registering during static initialisation does not depend on the order
    // of source files.
    static std::vector<Method> table;
    return table;
}

} // namespace

void ComponentMethods::Add(std::string name, std::function<bool(Component&)> call) {
    Table().push_back(Method{std::move(name), std::move(call)});
}

bool ComponentMethods::IsRegistered(std::string_view name) {
    for (const Method& m : Table())
        if (m.name == name) return true;
    return false;
}

int ComponentMethods::Invoke(GameObject& object, std::string_view name) {
    int called = 0;
    // Ends the loop once a method has destroyed the object.
    Ref<GameObject> guard(&object);
    // Methods may change the object's components: index, and re-check the object each step.
    for (size_t i = 0; guard && i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        for (const Method& m : Table()) {
            if (m.name != name) continue;
            try {
                // False means the component is not of the registering type, so the search goes on
                // to later entries of the same name.
                if (m.call(*c)) {
                    ++called;
                    break; // one call per component and name
                }
            } catch (const std::exception& e) {
                Log::Error("Method " + std::string(name) + " on '" + object.name() + "' failed: " + e.what());
                // A failed call is not counted, and no other entry is tried for this component.
                break;
            }
        }
    }
    return called;
}

} // namespace Engine
