/*
 * Adds a quadratic lift to a straight blend; height 2 at t = 0.25 lifts y by 1.5.
 */
#include "game/play/MathParabola.h"

#include <algorithm>

namespace Dino {

glm::vec3 MathParabola::Parabola(const glm::vec3& start, const glm::vec3& end, float height, float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    glm::vec3 p = start + (end - start) * c;
    p.y += -4.0f * height * t * t + 4.0f * height * t;
    return p;
}

} // namespace Dino
