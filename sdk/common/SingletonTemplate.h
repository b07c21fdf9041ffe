#pragma once
// SingletonTemplate<T>: one T reached through T::INSTANCE(), built on first use. INSTANCE()
// takes the active scene object named after T's class when there is one; otherwise it builds
// one, from the template named by T's TemplateAttribute when T has one (attached to the
// "PopupCanvas" object, or failing that "Canvas", at local position 0 and scale 1), else as an
// empty root object that survives scene loads. The object is named after T's class and gets a
// T when it has none.
//
//     class PopupReward : public KelvoCommon::SingletonTemplate<PopupReward> {
//     public:
//         static inline const KelvoCommon::TemplateAttribute templateAttribute{"UI/Popups/PopupReward"};
//     };
//     PopupReward::INSTANCE()->Load(hud);   // optional: move it under another object
//
// The instance is held by handle: once it is destroyed (or its destruction is pending), the
// next INSTANCE() builds a new one. A missing or broken template is logged and an empty
// object is made instead. A template clone under a canvas belongs to the canvas's scene.
// The lookup runs under a per-class re-entrant lock, so the new T's Awake may call INSTANCE()
// and gets the T being built. It is an EventBehaviour: overrides of Awake and OnDestroy call
// the base versions.

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceInstance.h"
#include "sdk/common/EventBehaviour.h"
#include "sdk/common/SceneObjects.h"
#include "sdk/common/TemplateAttribute.h"
#include "sdk/common/TypeName.h"

#include <mutex>
#include <string>

namespace KelvoCommon {

// Clones the template `attribute` names (or `className` when its name is empty), named
// `className`, under "PopupCanvas" or "Canvas" (a root when neither exists). nullptr, logged,
// when the template cannot be loaded.
Engine::GameObject* InstantiateFromTemplate(const TemplateAttribute& attribute, const std::string& className);

template <class T>
class SingletonTemplate : public EventBehaviour {
public:
    static inline std::recursive_mutex _lock;

    // A live instance exists.
    static bool IsAwake() {
        T* live = Engine::InstanceSlot<T>::Get();
        return live && !live->IsDestroyPending();
    }

    static T* INSTANCE() {
        std::scoped_lock lock(_lock);
        if (IsAwake()) return Engine::InstanceSlot<T>::Get();
        if (!Engine::Runtime::Current()) {
            Engine::Log::Error(ClassName<T>() + "::INSTANCE without a runtime; no instance");
            return nullptr;
        }
        const std::string name = ClassName<T>();
        Engine::GameObject* object = FindSceneObject(name);
        if (!object) {
            if constexpr (requires { T::templateAttribute; })
                object = InstantiateFromTemplate(T::templateAttribute, name);
            if (!object) object = Engine::GameObject::Create(name);
            // A child is kept with its parent's scene, as the canvas decides.
            if (!object->transform()->parent()) Engine::DontDestroyOnLoad(object);
        }
        // The T's Awake may have answered a nested INSTANCE() already; the result is the same.
        T* instance = object->GetComponent<T>();
        if (!instance) instance = object->AddComponent<T>();
        Engine::InstanceSlot<T>::Set(instance);
        return instance;
    }

    void Load(Engine::GameObject* parentObj) { SetParent(parentObj); }

protected:
    SingletonTemplate() = default;

    // Attaches this object under `parentGO`, keeping its world pose; nothing when it is null.
    void SetParent(Engine::GameObject* parentGO) {
        if (parentGO) transform()->SetParent(parentGO->transform());
    }
};

} // namespace KelvoCommon
