/*
 * Forwards component queries to the owning object, and a behaviour's switch and sequences to the
 * engine. SetEnabled records the new state and hands over to Lifecycle, while the sequence methods
 * go through the current Runtime's scheduler. The object pointer is used unchecked, so a component
 * must be attached before these calls.
 */
#include "platform/engine/Component.h"
#include "platform/engine/HierarchyChange.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the calls below, so code they reach already sees the new state.
    enabled_ = enabled;
    NoteHierarchyChange(*gameObject());
    if (enabled) {
        Lifecycle::ActivateBehaviour(this);
    } else {
        Lifecycle::DeactivateBehaviour(this, false);
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    Runtime* rt = Runtime::Current();
    if (!rt || !gameObject()->activeInHierarchy() || IsDestroyPending()) {
        Log::Warning("StartSequence on '" + name() + "' refused: the object is inactive or being destroyed");
        return {};
    }
    return rt->sequences().Start(this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle handle) {
    if (Runtime* rt = Runtime::Current()) rt->sequences().Stop(handle);
}

void Behaviour::StopAllSequences() {
    // The count spares the scheduler a call when this behaviour has no sequences.
    if (Runtime* rt = Runtime::Current(); rt && sequenceCount_ > 0) rt->sequences().StopAllFor(this);
}

} // namespace Engine
