#pragma once
// ShapeGraphic: a vector shape filling the rectangle — rounded panels with thick outlines,
// chunky buttons with a darker drop edge, pills, circles, gradient bars. fillAmount narrows
// the fill from the right (progress bars keep their outline and round ends). The triangles are
// kept between frames (KeptShape) while the style, rectangle, fill, opacity and the canvas's
// scale stay the same: a panel that only moves is not tessellated again.

#include "platform/render/KeptShape.h"
#include "platform/render/ShapeStyle.h"
#include "platform/ui/Graphic.h"

namespace Engine {

class ShapeGraphic : public Graphic, public ShapeStyle {
public:
    float fillAmount = 1;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<Graphic>();
        b.template Inherit<ShapeStyle>();
        b.Field("fillAmount", &ShapeGraphic::fillAmount);
    }

    // The fill colour is ShapeStyle::color; Graphic::color tints the whole shape (alpha too).
    void Populate(UiDrawContext& ctx) override;

    // How many times the shape was tessellated (draws of kept triangles are not counted).
    uint64_t tessellations() const { return kept_.tessellations(); }

private:
    KeptShape kept_;
};

} // namespace Engine
