#pragma once
// Singleton<T>: one T for the whole run, reached through T::Instance(). The first call uses a
// T already in the live scenes, or else makes the object "(Singleton) <full type name>", which
// survives scene loads, and calls Init() on the new T. Once any T is destroyed (its OnDestroy),
// Instance() answers nullptr for the rest of the runtime, so nothing revives a singleton while
// the application shuts down.
//
//     class Inventory : public KelvoCommon::Singleton<Inventory> {
//     protected:
//         void Init() override { ... }    // may itself call Inventory::Instance()
//     };
//     if (Inventory* inv = Inventory::Instance()) inv->Add(item);
//
// More than one T in the scenes is an error (logged); the first one found is used. The lookup
// runs under a per-class re-entrant lock, so Awake and Init may call Instance(). Subclasses
// that override OnDestroy must call this base version.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ServiceInstance.h"
#include "sdk/common/TypeName.h"

#include <mutex>

namespace KelvoCommon {

template <class T>
class Singleton : public Engine::Behaviour {
public:
    static inline std::recursive_mutex _lock;

    static T* Instance() {
        if (applicationIsQuitting()) return nullptr;
        std::scoped_lock lock(_lock);
        T* live = Engine::InstanceSlot<T>::Get();
        if (live && !live->IsDestroyPending()) return live;
        live = Engine::FindObjectOfType<T>();
        Engine::InstanceSlot<T>::Set(live);
        if (live) {
            if (CountInScenes() > 1)
                Engine::Log::Error("Singleton " + FullTypeName<T>() + ": more than one in the scenes; using the first");
            return live;
        }
        Engine::GameObject* object = Engine::GameObject::Create("(Singleton) " + FullTypeName<T>());
        T* made = object->AddComponent<T>();
        Engine::InstanceSlot<T>::Set(made);
        Engine::DontDestroyOnLoad(object);
        static_cast<Singleton*>(made)->Init();
        return made;
    }

    // True once a T was destroyed in this runtime, or when there is no runtime.
    static bool applicationIsQuitting() {
        Engine::Runtime* rt = Engine::Runtime::Current();
        return !rt || rt->Subsystem<RunState>().applicationIsQuitting;
    }

    void OnDestroy() override {
        if (Engine::Runtime* rt = Engine::Runtime::Current()) rt->Subsystem<RunState>().applicationIsQuitting = true;
    }

protected:
    Singleton() = default;
    // Called once on a T that Instance() had to make.
    virtual void Init() {}

private:
    // Per runtime, so a new runtime (a test, a restart) starts without the quitting mark.
    struct RunState {
        explicit RunState(Engine::Runtime&) {}
        bool applicationIsQuitting = false;
    };

    static size_t CountInScenes() {
        size_t count = 0;
        Engine::CurrentSceneSystem().ForEachLiveRoot(
            [&](Engine::GameObject* root) { count += root->GetComponentsInChildren<T>().size(); });
        return count;
    }
};

} // namespace KelvoCommon
