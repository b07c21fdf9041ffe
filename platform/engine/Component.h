#pragma once
// Component: a piece of behaviour or data attached to a GameObject, owned by it.
// Behaviour: a component with an enabled switch and the lifecycle hooks, in this order:
//   Awake       once, when the object is first active in the hierarchy (even if disabled)
//   OnEnable    each time it becomes active and enabled
//   Start       once, before its first FixedUpdate/Update (not earlier than the next frame's
//               update pass when added mid-frame)
//   FixedUpdate, Update, LateUpdate   every fixed step / frame while active, enabled and started
//   OnDisable   when it is disabled, its object or an ancestor is deactivated, or before
//               OnDestroy
//   OnDestroy   at the end of the frame of Destroy(), only if Awake ran
//   OnTriggerEnter(other)   from the physics step, once each time another trigger volume
//               starts to overlap one on this object
//   OnApplicationPause(paused), OnApplicationQuit   to every active behaviour
// Hooks are called by the engine only; they may create, activate, deactivate or destroy any
// object, including their own.

#include "platform/engine/Object.h"
#include "platform/engine/Sequence.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

class Collider;
class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The name of the owning object.
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // True from Destroy() on, for this component or any ancestor of its object.
    bool IsDestroyPending() const { return destroyPending_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class TreeBuilder;
    friend class ObjectCloner;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool destroyPending_ = false;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs `sequence` on this behaviour: immediately up to its first wait, then from the
    // frame's sequence pass. It ends silently when this behaviour's object is deactivated or
    // destroyed (not when the behaviour is merely disabled). Starting on an inactive object
    // is refused with a log line and returns a null handle.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks are opt-in: the base versions mark the behaviour as not having them,
    // and the runtime stops calling them (so never call these base versions from an override).
    virtual void FixedUpdate() { skipHooks_ |= kSkipFixedUpdate; }
    virtual void Update() { skipHooks_ |= kSkipUpdate; }
    virtual void LateUpdate() { skipHooks_ |= kSkipLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Behaviour() = default;

private:
    friend class Lifecycle;
    friend class BehaviourList;
    friend class SequenceScheduler;
    friend class ObjectCloner;
    friend class TreeBuilder;
    friend class Runtime;
    friend class GameObject;
    friend class TypeRegistry;
    bool enabled_ = true;
    // False when the type keeps the base OnTriggerEnter; set where the type is known (adding
    // by type, the type registry), true otherwise, so an unknown type is always told.
    bool handlesTriggers_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false; // OnEnable delivered and not yet matched by OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    static constexpr uint8_t kSkipFixedUpdate = 1, kSkipUpdate = 2, kSkipLateUpdate = 4;
    uint8_t skipHooks_ = 0;
    int activeIndex_ = -1; // slot in the runtime's list of enabled behaviours
    int sequenceCount_ = 0;
};

// Whether T declares its own OnTriggerEnter (or inherits one below Behaviour). A type whose
// override is out of reach (private, overloaded) counts as handling triggers.
template <class T>
constexpr bool HandlesTriggers() {
    if constexpr (!std::is_base_of_v<Behaviour, T>)
        return false;
    else if constexpr (requires { &T::OnTriggerEnter; })
        return !std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider*)>;
    else
        return true;
}

} // namespace Engine
