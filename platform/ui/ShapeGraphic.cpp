/*
 * Draws through the KeptShape, handing it the rectangle, fill, combined opacity and map as inputs;
 * a fully transparent tint draws nothing.
 */
#include "platform/ui/ShapeGraphic.h"

namespace Engine {

void ShapeGraphic::Populate(UiDrawContext& ctx) {
    const UiRect r = rect();
    if (Graphic::color.a <= 0) return;
    ShapeBuilder& b = ctx.frame.shapes;
    const float alpha = ctx.alpha * Graphic::color.a;
    kept_.Draw(ctx.frame.list, ctx.key, b, *this, KeptShape::InputsOf(r.min, r.max, fillAmount, alpha, ctx.map, b),
               ctx.map.origin());
}

} // namespace Engine
