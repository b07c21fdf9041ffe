#pragma once
// ZuGradient: a vertex-colour gradient over the UI graphic on its object. The bottom (or left)
// edge of the emitted geometry gets EndColor, the top (or right) edge StartColor, blended in
// between per channel and truncated to whole 8-bit values; a positive Offset pushes the
// gradient towards StartColor's edge. On flat geometry (all vertices on one line across the
// axis) every vertex takes t = clamp(−Offset, 0, 1). The graphic's own opacity (its colour's
// alpha times its groups') still multiplies the result, so fades and antialiased edges keep
// working.

#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/ui/MeshModifier.h"

namespace ZuSdk {

class ZuGradient : public Engine::Behaviour, public Engine::IMeshModifier {
public:
    enum class Type { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0;
    Engine::Color StartColor{1, 1, 1, 1};
    Engine::Color EndColor{0, 0, 0, 1};

    template <class B>
    static void Reflect(B& b) {
        b.Field("GradientType", &ZuGradient::GradientType)
            .Field("Offset", &ZuGradient::Offset)
            .Field("StartColor", &ZuGradient::StartColor)
            .Field("EndColor", &ZuGradient::EndColor);
    }

    void ModifyMesh(std::span<SDL_Vertex> vertices, const Engine::AffineMap& localToScreen) override;
    // The 8-bit colour at gradient parameter t (0 EndColor, 1 StartColor), truncated.
    SDL_Color ColorAt(float t) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ZuSdk
