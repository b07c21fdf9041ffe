#pragma once
// Internal: delivers the lifecycle hooks and keeps the runtime's per-frame lists. Hierarchy,
// activation and destruction changes all funnel through here so that the hook order is the
// same wherever a change comes from. Walks re-check state before every hook, because any hook
// may activate, deactivate, reparent or destroy objects.

#include "platform/engine/GameObject.h"

#include <variant>
#include <vector>

namespace Engine {

class Runtime;

class Lifecycle {
public:
    // Recomputes activeInHierarchy for `object` and its subtree and delivers Awake/OnEnable or
    // OnDisable where it changed.
    static void RefreshActive(GameObject* object);
    static void ActivateBehaviour(Behaviour* b);
    // OnDisable if OnEnable was delivered; `objectDeactivated` also ends its sequences.
    static void DeactivateBehaviour(Behaviour* b, bool objectDeactivated);

    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);
    // End of frame: delivers OnDisable/OnDestroy and frees everything queued, including what
    // those hooks queue in turn.
    static void FlushDestroyed(Runtime& runtime);
    // Immediate teardown of a whole root (scene unload, shutdown): same hooks, freed at once.
    static void DestroyRootNow(std::unique_ptr<GameObject> root);

private:
    static void DeliverDestroyHooks(GameObject* object);
    static void FreeQueuedObject(GameObject* object);
    static void FreeQueuedComponent(Component* component);
};

// The list of behaviours that take FixedUpdate/Update/LateUpdate. Removal leaves a hole that
// is compacted after the frame, so iteration by index stays valid while hooks change it.
class BehaviourList {
public:
    void Add(Behaviour* b);
    void Remove(Behaviour* b);
    size_t size() const { return items_.size(); }
    Behaviour* operator[](size_t i) const { return items_[i]; }
    void Compact();
    // The per-frame hooks entry i is known not to have (Behaviour::kSkip… bits), kept beside
    // the pointers so frame loops pass over such behaviours without touching them.
    uint8_t skips(size_t i) const { return skips_[i]; }
    void LearnSkips(size_t i);
    // Whether any entry may still have the hook of `skip` (one Behaviour::kSkip… bit): a pass
    // over a list where every behaviour is known to lack it is left out whole.
    bool AnyMayTake(uint8_t skip) const { return takers_[TakerSlot(skip)] > 0; }

private:
    static int TakerSlot(uint8_t skip) {
        return skip == Behaviour::kSkipFixedUpdate ? 0 : skip == Behaviour::kSkipUpdate ? 1 : 2;
    }
    void CountTakers(uint8_t skips, int delta);

    std::vector<Behaviour*> items_;
    std::vector<uint8_t> skips_;
    uint32_t takers_[3] = {}; // entries not known to lack FixedUpdate, Update, LateUpdate
    bool holes_ = false;
};

} // namespace Engine
