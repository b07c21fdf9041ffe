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
    for (const GameObject* go = &object; go; go = go->parentObject()) {
        const CanvasGroup* g = go->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        e.alpha *= g->alpha;
        e.interactable = e.interactable && g->interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        if (g->ignoreParentGroups) break;
    }
    return e;
}

} // namespace Engine
