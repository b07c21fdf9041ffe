/*
 * Runs the hooks of behaviours as objects become active, inactive or destroyed, and keeps the list
 * of active behaviours. RefreshActive carries a change of state down a subtree and calls
 * ActivateBehaviour or DeactivateBehaviour, which keep the runtime's active list in step.
 * Destruction has two phases: QueueDestroy marks and queues, and FlushDestroyed later delivers
 * OnDisable and OnDestroy and then frees. BehaviourList leaves holes on removal, so indices hold
 * until Compact closes them.
 */
#include "platform/engine/Lifecycle.h"
#include "platform/engine/HierarchyChange.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

#include <algorithm>

namespace Engine {
namespace {

bool ComputeActive(const GameObject* go, bool tearingDown) {
    if (!go->activeSelf() || tearingDown) return false;
    // One step up is enough, because RefreshActive updates a parent before its children. A root
    // depends on its scene being loaded instead.
    if (const GameObject* p = go->parentObject()) return p->activeInHierarchy();
    return go->scene() && go->scene()->isLoaded();
}

template <class F>
void ForEachBehaviour(GameObject* go, F&& f) {
    // Index loop: hooks may add components to this object while we walk it.
    for (size_t i = 0; i < go->components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go->components()[i].get())) f(b);
}

} // namespace

// --- activation -------------------------------------------------------------------------------

void Lifecycle::RefreshActive(GameObject* go) {
    const bool now = ComputeActive(go, go->tearingDown_);
    if (now == go->activeInHierarchy_) return; // the subtree is consistent with its root
    go->activeInHierarchy_ = now;
    if (now) {
        ForEachBehaviour(go, [go](Behaviour* b) {
            // Tested again for each behaviour, since a hook may have called SetActive and switched
            // the object back; the nested RefreshActive has then dealt with the behaviours
            // already.
            if (go->activeInHierarchy_) ActivateBehaviour(b);
        });
    } else {
        ForEachBehaviour(go, [go](Behaviour* b) {
            if (!go->activeInHierarchy_) DeactivateBehaviour(b, true);
        });
    }
    // Walked by index, as a hook may add children and invalidate iterators.
    for (size_t i = 0; i < go->children_.size(); ++i) RefreshActive(go->children_[i].get());
}

void Lifecycle::ActivateBehaviour(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!go->activeInHierarchy_ || b->destroyPending_) return;
    Runtime* rt = Runtime::Current();
    if (!b->awoken_) {
        // Set before the call, so that a nested activation from inside Awake does not run Awake a
        // second time.
        b->awoken_ = true;
        b->Awake();
        // Awake may have deactivated its object or destroyed the behaviour, and OnEnable must not
        // follow then.
        if (!go->activeInHierarchy_ || b->destroyPending_) return;
    }
    if (b->enabled_ && !b->onEnabled_) {
        b->onEnabled_ = true;
        if (rt) {
            rt->active_.Add(b);
            // The two flags keep a behaviour that is disabled and enabled again before its Start
            // from being queued twice.
            if (!b->started_ && !b->startQueued_) {
                b->startQueued_ = true;
                rt->pendingStart_.emplace_back(b);
            }
        }
        b->OnEnable();
    }
}

void Lifecycle::DeactivateBehaviour(Behaviour* b, bool objectDeactivated) {
    Runtime* rt = Runtime::Current();
    // This comes before the onEnabled_ test because a disabled behaviour may still own running
    // sequences. Without objectDeactivated they are left running.
    if (objectDeactivated && b->sequenceCount_ > 0 && rt) rt->sequences().StopAllFor(b);
    if (!b->onEnabled_) return;
    b->onEnabled_ = false;
    if (rt) rt->active_.Remove(b);
    b->OnDisable();
}

// --- destruction ------------------------------------------------------------------------------

void Lifecycle::QueueDestroy(GameObject* go) {
    if (go->destroyPending_) return;
    struct Mark {
        static void Run(GameObject* o) {
            o->destroyPending_ = true;
            for (const auto& c : o->components_) c->destroyPending_ = true;
            for (const auto& ch : o->children_) Run(ch.get());
        }
    };
    // The whole subtree is marked but only its top is queued, since freeing the top frees
    // everything below it.
    Mark::Run(go);
    if (Runtime* rt = Runtime::Current()) rt->destroyObjects_.emplace_back(go);
}

void Lifecycle::QueueDestroy(Component* c) {
    if (c->destroyPending_) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroy: the transform of '" + c->name() + "' cannot be destroyed; destroy the object instead");
        return;
    }
    c->destroyPending_ = true;
    if (Runtime* rt = Runtime::Current()) rt->destroyComponents_.emplace_back(c);
}

void Lifecycle::DeliverDestroyHooks(GameObject* go) {
    struct Walk {
        static void MarkTearDown(GameObject* o) {
            o->tearingDown_ = true;
            for (const auto& ch : o->children_) MarkTearDown(ch.get());
        }
        // Children first, as their parent is still intact while they go.
        static void OnDestroy(GameObject* o) {
            for (size_t i = 0; i < o->children_.size(); ++i) OnDestroy(o->children_[i].get());
            ForEachBehaviour(o, [](Behaviour* b) {
                if (b->awoken_) {
                    b->awoken_ = false; // never twice
                    b->OnDestroy();
                }
            });
        }
    };
    // The marks go on the whole subtree before any hook runs. ComputeActive then gives false for
    // all of it, so a hook cannot make part of it active again.
    Walk::MarkTearDown(go);
    RefreshActive(go); // OnDisable for everything that was active
    Walk::OnDestroy(go);
}

void Lifecycle::FreeQueuedObject(GameObject* go) {
    auto& owner = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [go](const auto& p) { return p.get() == go; });
    if (it == owner.end()) return;
    if (go->parent_) NoteHierarchyChange(*go->parent_);
    // Moved out before the erase, so that the destructor runs at the end of the function, when the
    // owner's list is whole again.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    owner.erase(it);
}

void Lifecycle::FreeQueuedComponent(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // Passing true also stops the behaviour's sequences, although its object may stay active.
        DeactivateBehaviour(b, true);
        if (b->awoken_) {
            b->awoken_ = false;
            b->OnDestroy();
        }
    }
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        NoteHierarchyChange(*go);
        std::unique_ptr<Component> doomed = go->Detach(it); // freed after the list is consistent
    }
}

void Lifecycle::FlushDestroyed(Runtime& rt) {
    // Hooks may queue more destruction; take rounds until nothing is left.
    for (int round = 0; round < 64; ++round) {
        if (rt.destroyObjects_.empty() && rt.destroyComponents_.empty()) return;
        // Requests made by hooks land in the emptied queues and wait for the next round, so the
        // lists walked below do not change underfoot.
        rt.destroyScratchObjects_.swap(rt.destroyObjects_);
        rt.destroyScratchComponents_.swap(rt.destroyComponents_);
        // Components of an object already being torn down are left to that teardown.
        for (const auto& ref : rt.destroyScratchComponents_)
            if (Component* c = ref.Get(); c && !c->gameObject()->tearingDown_) FreeQueuedComponent(c);
        // Hooks run for the queued objects before any of them is freed. If a parent and its child
        // are both queued, parent first, the child is already tearing down and is skipped; child
        // first, its cleared awoken_ prevents a second OnDestroy.
        for (const auto& ref : rt.destroyScratchObjects_)
            if (GameObject* go = ref.Get(); go && !go->tearingDown_) DeliverDestroyHooks(go);
        // Each reference is looked up again, because freeing a parent also frees a queued child.
        for (const auto& ref : rt.destroyScratchObjects_)
            if (GameObject* go = ref.Get()) FreeQueuedObject(go);
        rt.destroyScratchObjects_.clear();
        rt.destroyScratchComponents_.clear();
    }
    Log::Error("Destroy: OnDestroy hooks keep destroying objects; the rest waits for the next frame");
}

// Takes ownership, so the tree is freed after its hooks, when `root` goes out of scope.
void Lifecycle::DestroyRootNow(std::unique_ptr<GameObject> root) {
    if (!root->tearingDown_) DeliverDestroyHooks(root.get());
}

// --- the update list --------------------------------------------------------------------------

void BehaviourList::Add(Behaviour* b) {
    b->activeIndex_ = static_cast<int>(items_.size());
    items_.push_back(b);
    // A copy of the flags is kept beside the item, so that Remove can take out of the counts
    // exactly what was added, even if skipHooks_ has changed since.
    skips_.push_back(b->skipHooks_);
    CountTakers(b->skipHooks_, 1);
}

void BehaviourList::Remove(Behaviour* b) {
    if (b->activeIndex_ < 0) return;
    CountTakers(skips_[b->activeIndex_], -1);
    // Emptied rather than erased, so that the indices stored in the other behaviours stay right.
    items_[b->activeIndex_] = nullptr;
    b->activeIndex_ = -1;
    holes_ = true;
}

// Brings the counts up to date after a behaviour's skipHooks_ changed: the old flags are taken out
// before the new ones are counted in.
void BehaviourList::LearnSkips(size_t i) {
    if (!items_[i]) return;
    CountTakers(skips_[i], -1);
    skips_[i] = items_[i]->skipHooks_;
    CountTakers(skips_[i], 1);
}

// A set bit means that the hook is skipped, so a behaviour counts where the bit is clear. As
// uint32_t, a delta of -1 is 4294967295, which wraps a 32-bit counter to one less, such as 3 to 2.
void BehaviourList::CountTakers(uint8_t skips, int delta) {
    for (uint8_t skip : {Behaviour::kSkipFixedUpdate, Behaviour::kSkipUpdate, Behaviour::kSkipLateUpdate})
        if (!(skips & skip)) takers_[TakerSlot(skip)] += static_cast<uint32_t>(delta);
}

void BehaviourList::Compact() {
    if (!holes_) return;
    // `out` never passes `i`, so the list can be closed up in place and in order: A, null, C
    // becomes A, C, and the index of C goes from 2 to 1. The counts need no change, as Remove has
    // already adjusted them.
    size_t out = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        Behaviour* b = items_[i];
        if (!b) continue;
        b->activeIndex_ = static_cast<int>(out);
        skips_[out] = skips_[i];
        items_[out++] = b;
    }
    items_.resize(out);
    skips_.resize(out);
    holes_ = false;
}

} // namespace Engine
