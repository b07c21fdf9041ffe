#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace Engine {

void CanvasGroup::SetAlpha(float a) { alpha = std::clamp(a, 0.0f, 1.0f); }

CanvasGroup::Effect CanvasGroup::Apply(const Effect& inherited) const {
    const Effect base = ignoreParentGroups ? Effect{} : inherited;
    // Masks are not groups: ignoring the parent groups keeps the clip above.
    return Effect{base.alpha * alpha,
                  base.interactable && interactable,
                  base.blocksRaycasts && blocksRaycasts,
                  inherited.clipped,
                  inherited.clipMin,
                  inherited.clipMax};
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    // Walk up, combining from the nearest group outwards, until a group ignores its parents.
    Effect e;
    for (const GameObject* go = &object; go; go = go->parentObject())
        if (const CanvasGroup* g = go->GetComponent<CanvasGroup>(); g && !g->CombineAbove(e)) break;
    return e;
}

bool CanvasGroup::CombineAbove(Effect& e) const {
    if (!enabled()) return true;
    e.alpha *= alpha;
    e.interactable = e.interactable && interactable;
    e.blocksRaycasts = e.blocksRaycasts && blocksRaycasts;
    return !ignoreParentGroups;
}

} // namespace Engine
