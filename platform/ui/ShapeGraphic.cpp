#include "platform/ui/ShapeGraphic.h"

namespace Engine {

void ShapeGraphic::Populate(UiDrawContext& ctx) {
    const UiRect r = rect();
    if (Graphic::color.a <= 0) return;
    ShapeBuilder& b = ctx.frame.shapes;
    b.SetAlpha(ctx.alpha * Graphic::color.a);
    DrawShape(b, r.min, r.max, fillAmount);
}

} // namespace Engine
