#pragma once
// TweenTarget: what a tween is attached to, held by Ref so that it never dangles. The object is
// the GameObject; the component is set for component targets (a Transform, an alpha target).
// Either may be unset; an unset target is always alive.

#include "platform/engine/GameObject.h"

namespace Engine {

struct TweenTarget {
    Ref<GameObject> object;
    Ref<Component> component;

    static TweenTarget Of(GameObject* object);
    // The component and its GameObject.
    static TweenTarget Of(Component* component);

    bool IsSet() const { return !object.Id().IsNull() || !component.Id().IsNull(); }
    // False once a set part is destroyed or has a Destroy() pending: such a target gets no
    // further writes, like a destroyed behaviour gets no further Update.
    bool Alive() const;
    // True when `target` is this target's object or component (compared by id, so a destroyed
    // target never matches a new object in the same slot).
    bool Matches(const Object* target) const;
};

} // namespace Engine
