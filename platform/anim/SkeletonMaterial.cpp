/*
 * Maps an authored colour to the drawn one through a fixed chain of steps; up to the final clamp,
 * the tint alone changes alpha.
 */
#include "platform/anim/SkeletonMaterial.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SkeletonMaterial SkeletonMaterial::Grey() {
    SkeletonMaterial m;
    m.grayscale = 1.0f;
    m.tint = {0.8f, 0.8f, 0.8f, 1.0f};
    return m;
}

bool SkeletonMaterial::IsIdentity() const {
    return grayscale == 0 && tint == glm::vec4(1.0f) && flash.a == 0 && swaps.empty();
}

glm::vec4 SkeletonMaterial::Apply(glm::vec4 c) const {
    for (const ColorSwap& s : swaps) {
        const glm::vec3 d = glm::abs(glm::vec3(c) - s.from);
        // The margin of 1.5/255 lets a channel one 8-bit step away match despite float rounding,
        // while two steps miss: 100 matches 101 but not 102. The first match ends the loop, so a
        // swapped colour is not swapped again.
        if (d.x <= 1.5f / 255 && d.y <= 1.5f / 255 && d.z <= 1.5f / 255) {
            c = glm::vec4(s.to, c.a);
            break;
        }
    }
    if (grayscale > 0) {
        const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(lum), std::clamp(grayscale, 0.0f, 1.0f)), c.a);
    }
    c *= tint;
    if (flash.a > 0) c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(flash), std::clamp(flash.a, 0.0f, 1.0f)), c.a);
    return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
}

} // namespace Engine
