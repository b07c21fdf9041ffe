#pragma once
// A ray in world space: cameras make them from screen points, physics casts them.

#include <glm/glm.hpp>

#include <cmath>
#include <optional>

namespace Engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
    // Distance along the ray to the horizontal plane y = height; none when parallel or behind.
    std::optional<float> IntersectHorizontalPlane(float height) const {
        if (std::abs(direction.y) < 1e-7f) return std::nullopt;
        const float t = (height - origin.y) / direction.y;
        if (t < 0) return std::nullopt;
        return t;
    }
};

} // namespace Engine
