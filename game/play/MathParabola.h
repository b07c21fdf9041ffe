#pragma once
// The arc that EXP items fly along.

#include <glm/glm.hpp>

namespace Dino {

struct MathParabola {
    // The point at progress `t` of an arc from `start` to `end`: the straight blend at
    // clamp(t, 0, 1), lifted by −4·height·t² + 4·height·t (unclamped t, so an easing that
    // overshoots keeps curving). The lift is 0 at both ends and `height` at t = 0.5.
    static glm::vec3 Parabola(const glm::vec3& start, const glm::vec3& end, float height, float t);
};

} // namespace Dino
