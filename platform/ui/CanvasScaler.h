#pragma once
// CanvasScaler: on a root canvas, chooses its scale factor (screen pixels per canvas unit).
//   ScaleWithScreenSize  the reference resolution is scaled to the screen, matching its width
//                        (matchWidthOrHeight 0), its height (1), or a blend between the two
//                        taken in log space, so 0.5 splits the difference evenly whether the
//                        screen is wider or narrower than the reference.
//   ConstantPixelSize    the fixed `scaleFactor`.
// Matching the axis on which the screen is relatively shorter keeps the whole reference
// rectangle on screen: the canvas is then at least the reference size on both axes.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace Engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    template <class B>
    static void Reflect(B& b) {
        b.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
            .Field("referenceResolution", &CanvasScaler::referenceResolution)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
            .Field("scaleFactor", &CanvasScaler::scaleFactor);
    }

    // The log-space blend; `match` is clamped to 0-1, degenerate sizes give 1.
    static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match);
    float ComputeScaleFactor(glm::vec2 screen) const;
};

} // namespace Engine
