#pragma once
// A 2D affine transform [a c tx; b d ty]: the columns (a, b) and (c, d) are the images of the
// x and y axes. Used for bone poses; cheap to copy and compose.

#include <glm/glm.hpp>

#include <cmath>

namespace Engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translation, then rotation (degrees, counter-clockwise), then scale, as a bone's local pose.
    static Affine2 FromTRS(glm::vec2 translation, float rotationDeg, glm::vec2 scale) {
        const float r = rotationDeg * 0.017453292519943295f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }

    glm::vec2 Apply(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    glm::vec2 ApplyVector(glm::vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // this ∘ o: applies o first.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    float Determinant() const { return a * d - b * c; }
    // The inverse; the identity for a singular transform (a bone scaled to zero).
    Affine2 Inverse() const {
        const float det = Determinant();
        if (std::abs(det) < 1e-12f) return {};
        const float id = 1.0f / det;
        const float na = d * id, nb = -b * id, nc = -c * id, nd = a * id;
        return {na, nb, nc, nd, -(na * tx + nc * ty), -(nb * tx + nd * ty)};
    }
};

} // namespace Engine
