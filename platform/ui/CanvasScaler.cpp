/*
 * Works out how many screen pixels one canvas unit takes, fixed or fitted to the screen.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float t = std::clamp(match, 0.0f, 1.0f);
    // For 2160x1920 against 1080x1920, logW is 1 and logH 0; match 0.5 gives 2^0.5, about 1.41.
    const float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * t);
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    return ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
}

} // namespace Engine
