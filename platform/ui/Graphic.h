#pragma once
// Graphic: base of the visible UI elements (Image, ShapeGraphic, Text). It draws into its
// RectTransform's rectangle, tinted by `color`, its opacity multiplied by the CanvasGroups
// above it; with raycastTarget it also catches pointer rays (the top-most graphic hit
// receives the pointer events, see EventSystem). Graphics are drawn in hierarchy order
// within their canvas: later siblings and children draw on top.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/RenderFrame.h"
#include "platform/tween/AlphaTarget.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

class Canvas;
class IMeshModifier;

// What a graphic draws with. `map` takes the graphic's local space (its RectTransform's
// rectangle) to screen pixels; `alpha` is the groups' combined alpha.
struct UiDrawContext {
    RenderFrame& frame;
    const AffineMap& map;
    SortKey key;
    float alpha = 1;
};

class Graphic : public Behaviour, public IAlphaTarget {
public:
    Color color;
    bool raycastTarget = true;

    template <class B>
    static void Reflect(B& b) {
        b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

    // Opacity is the colour's alpha, clamped to 0-1.
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override;

    RectTransform* rectTransform() const { return RectTransform::Of(transform()); }
    UiRect rect() const;
    // Adds the geometry; the builder in ctx.frame.shapes is already set up with ctx's key,
    // map and alpha.
    virtual void Populate(UiDrawContext& ctx) = 0;
    // Whether a point in local space hits this graphic (default: inside the rectangle).
    virtual bool HitTest(glm::vec2 local) const { return rect().Contains(local); }

    // The effect applied to this graphic's vertices after Populate (one at a time; the last
    // set wins). `owner` is the component implementing it: once that is destroyed the effect
    // reads as unset. nullptr clears it.
    void SetMeshModifier(Component* owner, IMeshModifier* modifier);
    IMeshModifier* meshModifier() const { return modifierOwner_ ? modifier_ : nullptr; }

private:
    Ref<Component> modifierOwner_;
    IMeshModifier* modifier_ = nullptr;
};

} // namespace Engine
