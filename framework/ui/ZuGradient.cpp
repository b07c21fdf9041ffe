/*
 * Hooks itself into the object's graphic while enabled and recolours the vertices handed to
 * ModifyMesh. That takes two passes, because a vertex's place in the gradient depends on the
 * extent of the whole mesh.
 */
#include "framework/ui/ZuGradient.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZuSdk {
namespace {

float Byte(float channel) { return std::clamp(channel, 0.0f, 1.0f) * 255.0f; }

// Blending 0 to 1 at t = 0.5 gives 127.5, stored as 127.
Uint8 Blend(float end, float start, float t) {
    const float e = std::trunc(Byte(end)); // 32-bit colours: whole bytes before blending
    const float s = std::trunc(Byte(start));
    return static_cast<Uint8>(std::clamp(std::trunc(e + (s - e) * t), 0.0f, 255.0f));
}

} // namespace

SDL_Color ZuGradient::ColorAt(float t) const {
    return {Blend(EndColor.r, StartColor.r, t), Blend(EndColor.g, StartColor.g, t), Blend(EndColor.b, StartColor.b, t),
            Blend(EndColor.a, StartColor.a, t)};
}

void ZuGradient::ModifyMesh(std::span<SDL_Vertex> vertices, const Engine::AffineMap& localToScreen) {
    if (!isActiveAndEnabled() || vertices.empty()) return;
    const bool vertical = GradientType == Type::Vertical;
    auto coordinate = [&](const SDL_Vertex& v) {
        // Measured in local space, so the gradient turns with a rotated graphic.
        const glm::vec2 local = localToScreen.Unmap({v.position.x, v.position.y});
        return vertical ? local.y : local.x;
    };
    float lo = std::numeric_limits<float>::infinity();
    float hi = -lo;
    for (const SDL_Vertex& v : vertices) {
        const float c = coordinate(v);
        lo = std::min(lo, c);
        hi = std::max(hi, c);
    }
    const float span = hi - lo;
    for (SDL_Vertex& v : vertices) {
        // Over a span of 100, a vertex 75 from the low edge with Offset 0.25 gets t = 0.5.
        const float t =
            span > 0 ? std::clamp((coordinate(v) - lo) / span - Offset, 0.0f, 1.0f) : std::clamp(-Offset, 0.0f, 1.0f);
        SDL_Color c = ColorAt(t);
        // Only the vertex's alpha survives; its red, green and blue are replaced. Alphas of 128
        // and 128 give 64.
        c.a = static_cast<Uint8>(c.a * v.color.a / 255);
        v.color = c;
    }
}

void ZuGradient::OnEnable() {
    if (Engine::Graphic* g = gameObject()->GetComponent<Engine::Graphic>()) g->SetMeshModifier(this, this);
}

void ZuGradient::OnDisable() {
    // Detaches only itself, leaving a modifier that has since taken its place.
    if (Engine::Graphic* g = gameObject()->GetComponent<Engine::Graphic>())
        if (g->meshModifier() == this) g->SetMeshModifier(nullptr, nullptr);
}

} // namespace ZuSdk
