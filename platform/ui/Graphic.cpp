/*
 * Sets a graphic's opacity, reads its rectangle and attaches its vertex effect.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace Engine {

void Graphic::SetAlpha(float alpha) { color.a = std::clamp(alpha, 0.0f, 1.0f); }

UiRect Graphic::rect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : UiRect{};
}

// If either argument is null, both fields end up null.
void Graphic::SetMeshModifier(Component* owner, IMeshModifier* modifier) {
    modifierOwner_ = Ref<Component>(modifier ? owner : nullptr);
    modifier_ = owner ? modifier : nullptr;
}

} // namespace Engine
