/*
 * Builds the pair of references a tween holds and tests them by id: a non-null id that no longer
 * resolves means destroyed, while a null id means the part was never set and is skipped.
 */
#include "platform/tween/TweenTarget.h"

namespace Engine {

TweenTarget TweenTarget::Of(GameObject* object) {
    TweenTarget t;
    t.object = object;
    return t;
}

TweenTarget TweenTarget::Of(Component* component) {
    TweenTarget t;
    t.component = component;
    // Lets the tween end with the whole GameObject, and lets a cancel by GameObject find it.
    if (component) t.object = component->gameObject();
    return t;
}

bool TweenTarget::Alive() const {
    if (!object.Id().IsNull()) {
        const GameObject* o = object.Get();
        if (!o || o->IsDestroyPending()) return false;
    }
    if (!component.Id().IsNull()) {
        const Component* c = component.Get();
        if (!c || c->IsDestroyPending()) return false;
    }
    return true;
}

bool TweenTarget::Matches(const Object* target) const {
    if (!target) return false;
    const ObjectId id = target->Id();
    return (!object.Id().IsNull() && object.Id() == id) || (!component.Id().IsNull() && component.Id() == id);
}

} // namespace Engine
