#pragma once
// ServiceInstance<T>: the one idiom for a service component reached through T::Instance().
// The registered instance is kept per runtime (a RuntimeLocal handle), so a new runtime starts
// with none and a handle of an earlier runtime is never taken for a live object.
//
//     class Jukebox : public Engine::Behaviour, public Engine::ServiceInstance<Jukebox> {
//     protected:
//         void Awake() override {
//             if (!RegisterInstance()) return;   // a second copy: its object is being destroyed
//             Engine::DontDestroyOnLoad(gameObject());
//         }
//         void OnDestroy() override { UnregisterInstance(); }
//     };
//     if (Jukebox* j = Jukebox::Instance()) j->Play("bgm");
//
// Instance() is the registered live T, else the first T found in the live scenes (one that has
// not woken yet is not registered by being found), else nullptr. A T whose destruction is
// pending is no instance. Main thread only.

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RuntimeLocal.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeName.h"

#include <cassert>

namespace Engine {

// What a T that wakes while another live T is registered does.
enum class SecondInstance {
    DestroyObject,    // destroys its whole object
    DestroyComponent, // removes only itself; the object keeps its other components
    Stay,             // stays, unregistered: the first one remains the instance
    Replace,          // becomes the instance; the first one stays, unregistered
};

// Where the runtime keeps its T: one handle per runtime, empty in a new one. The storage under
// ServiceInstance and of the single-instance bases built above the engine.
template <class T>
class InstanceSlot {
public:
    // The live T kept for this runtime (its destruction may be pending), or nullptr.
    static T* Get() { return slot.Get().Get(); }
    static void Set(T* instance) { slot = Ref<T>(instance); }

private:
    static inline RuntimeLocal<Ref<T>> slot;
};

template <class T>
class ServiceInstance {
public:
    static T* Instance() {
        if (T* live = Registered()) return live;
        return FindObjectOfType<T>();
    }

    // The registered live T of this runtime, or nullptr.
    static T* Registered() {
        T* live = InstanceSlot<T>::Get();
        return live && !live->IsDestroyPending() ? live : nullptr;
    }

    bool IsRegistered() const { return InstanceSlot<T>::Get() == Self(); }

protected:
    ServiceInstance() = default;

    // From Awake: makes this T the runtime's instance and answers true; when another live T is
    // registered, answers false after dealing with this one as `second` says (logged).
    bool RegisterInstance(SecondInstance second = SecondInstance::DestroyObject) {
        T* self = Self();
        if (T* other = Registered(); other && other != self && second != SecondInstance::Replace) {
            switch (second) {
                case SecondInstance::DestroyObject:
                    Log::Info(ClassName<T>() + ": a second instance was created; it destroys its object");
                    Destroy(self->gameObject());
                    break;
                case SecondInstance::DestroyComponent:
                    Log::Info(ClassName<T>() + ": a second instance was created; it removes itself");
                    Destroy(self);
                    break;
                case SecondInstance::Stay:
                case SecondInstance::Replace: break;
            }
            return false;
        }
        InstanceSlot<T>::Set(self);
        return true;
    }

    // From OnDestroy: forgets this T when it is the registered one and answers whether it was.
    bool UnregisterInstance() {
        if (!IsRegistered()) return false;
        InstanceSlot<T>::Set(nullptr);
        return true;
    }

private:
    T* Self() { return static_cast<T*>(this); }
    const T* Self() const { return static_cast<const T*>(this); }
};

// The registered T read like a handle, for classes whose instance is a static field
// (`KelvoLog::Instance.Get()`, `PoolManager::INSTANCE->Activate(…)`): the same per-runtime
// registration as ServiceInstance<T>::Registered().
template <class T>
class RegisteredInstance {
public:
    T* Get() const { return ServiceInstance<T>::Registered(); }
    T* operator->() const {
        T* live = Get();
        assert(live && "no registered instance");
        return live;
    }
    T& operator*() const { return *operator->(); }
    operator T*() const { return Get(); }
};

} // namespace Engine
