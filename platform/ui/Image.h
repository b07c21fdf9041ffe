#pragma once
// Image: a sprite (or, without one, a flat rectangle of `color`) drawn into the rectangle.
//   Simple  the whole sprite stretched over the rectangle (preserveAspect fits it inside)
//   Sliced  nine-slice: the sprite's border stays its size (scaled by pixelsPerUnitMultiplier),
//           the middle stretches; rounded panels and buttons of any size
//   Filled  only the part uncovered by fillAmount (see ImageFill.h): bars, timers, radial
//           cool-downs
// SetNativeSize gives the rectangle the sprite's pixel size; SetPivotFromSprite takes the
// sprite's pivot.

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageFill.h"

#include <vector>

namespace Engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };

class Image : public Graphic {
public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<Graphic>();
        b.Field("sprite", &Image::sprite)
            .Field("imageType", &Image::type)
            .Field("preserveAspect", &Image::preserveAspect)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillAmount", &Image::fillAmount)
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    }

    void SetNativeSize();
    void SetPivotFromSprite();
    void Populate(UiDrawContext& ctx) override;

private:
    std::vector<FillPolygon> fill_; // reused between frames
};

} // namespace Engine
