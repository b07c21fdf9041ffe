#pragma once
// ZuSingleInstance<T>: the framework's single-instance rule for service components.
//
//   void ZuVibrationManager::Awake() {
//       if (!ZuSingleInstance<ZuVibrationManager>::Claim(this, /*surviveLoads*/ true)) return;
//       ...
//   }
//   void ZuVibrationManager::OnDestroy() { ZuSingleInstance<ZuVibrationManager>::Release(this); }
//
// The first T to wake is the instance; a later one destroys its own scene object in Claim.
// Lookups go through the id with a checked cast, so a handle kept from an earlier runtime is
// never taken for whatever object now lives in its slot. Main thread only.

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace ZuSdk {

template <class T>
class ZuSingleInstance {
public:
    ZuSingleInstance() = delete;

    // The registered instance; with `findInScene`, else the first T in the loaded scenes
    // (registered from then on). nullptr when there is none.
    static T* Get(bool findInScene) {
        if (T* live = Registered()) return live;
        if (!findInScene) return nullptr;
        slot_ = Engine::FindObjectOfType<T>();
        return slot_.Get();
    }

    // Registers `self`, or destroys self's scene object and answers false when another live
    // instance is registered. With `surviveLoads` the object's root survives scene loads.
    static bool Claim(T* self, bool surviveLoads) {
        T* registered = Registered();
        if (registered && registered != self) {
            Engine::Destroy(self->gameObject());
            return false;
        }
        slot_ = self;
        if (surviveLoads) {
            Engine::GameObject* root = self->gameObject();
            while (root->parentObject()) root = root->parentObject();
            Engine::DontDestroyOnLoad(root);
        }
        return true;
    }

    static void Release(T* self) {
        if (Engine::Object::Resolve(slot_.Id()) == self) slot_.Reset();
    }

private:
    static T* Registered() {
        auto* live = dynamic_cast<T*>(Engine::Object::Resolve(slot_.Id()));
        return live && !live->IsDestroyPending() ? live : nullptr;
    }

    static inline Engine::Ref<T> slot_;
};

} // namespace ZuSdk
