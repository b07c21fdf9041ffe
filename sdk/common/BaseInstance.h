#pragma once
// BaseInstance<T>: the last created T is the one reached through T::INSTANCE(); when there is
// none, INSTANCE() makes a root object named after T's class and adds a T to it. The instance
// belongs to its scene: once it is destroyed (or its destruction is pending), the next
// INSTANCE() makes a new one.
//
//     class SceneManager : public KelvoCommon::BaseInstance<SceneManager> {
//     public:
//         void Awake() override {
//             BaseInstance::Awake();      // first: registers this as the instance
//             ...
//         }
//     };
//     SceneManager::INSTANCE()->LoadScene("Game");
//
// A T placed in a scene replaces an earlier instance when it wakes. Main thread; without a
// runtime INSTANCE() logs and answers nullptr. The instance is kept per runtime
// (Engine::InstanceSlot): a new runtime starts without one.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceInstance.h"
#include "sdk/common/TypeName.h"

namespace KelvoCommon {

template <class T>
class BaseInstance : public Engine::Behaviour {
public:
    static T* INSTANCE() {
        T* live = Engine::InstanceSlot<T>::Get();
        if (live && !live->IsDestroyPending()) return live;
        if (!Engine::Runtime::Current()) {
            Engine::Log::Error(ClassName<T>() + "::INSTANCE without a runtime; no instance");
            return nullptr;
        }
        Engine::GameObject* object = Engine::GameObject::Create(ClassName<T>());
        T* made = object->AddComponent<T>();
        Engine::InstanceSlot<T>::Set(made);
        return made;
    }

    void Awake() override { Engine::InstanceSlot<T>::Set(static_cast<T*>(this)); }

protected:
    BaseInstance() = default;
};

} // namespace KelvoCommon
