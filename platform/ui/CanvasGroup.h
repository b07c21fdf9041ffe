#pragma once
// CanvasGroup: settings for a whole UI subtree.
//   alpha           multiplies the opacity of every graphic below; nested groups multiply
//   interactable    false makes every Button and InputField below ignore the pointer
//   blocksRaycasts  false lets pointer rays pass through the subtree to what lies below
//   ignoreParentGroups  this group starts afresh instead of combining with the groups above
// Fades through the tween library (IAlphaTarget).

#include "platform/engine/Component.h"
#include "platform/tween/AlphaTarget.h"

#include <glm/glm.hpp>

namespace Engine {

class GameObject;

class CanvasGroup : public Behaviour, public IAlphaTarget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override;

    // The combined effect of the enabled groups on `object` and its ancestors.
    // What the groups (and, in a canvas walk, the RectMasks) above a graphic do to it.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        // Screen pixels outside [clipMin, clipMax] are masked (drawing and pointer) when clipped.
        bool clipped = false;
        glm::vec2 clipMin{0.0f}, clipMax{0.0f};

        bool ClipsAway(glm::vec2 screen) const {
            return clipped &&
                   (screen.x < clipMin.x || screen.y < clipMin.y || screen.x > clipMax.x || screen.y > clipMax.y);
        }
    };
    static Effect EffectOn(const GameObject& object);
    // One step of EffectOn's walk up: combines this group, when enabled, into `e` (what the
    // groups below it give); false when the walk stops here (ignoreParentGroups).
    bool CombineAbove(Effect& e) const;
    // Combines this group into `inherited` (what the groups above give).
    Effect Apply(const Effect& inherited) const;
};

} // namespace Engine
