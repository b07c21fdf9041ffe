#pragma once
// Renderer: base of the components drawn in the camera passes (sprites, vector shapes). Each
// enabled camera draws, back to front, the active and enabled renderers on the layers it sees:
// ordered by sortingOrder first (ground -100, shadows -50, characters 0 …), then by distance
// from the camera. Renderers emit geometry only; they keep no per-frame state of the pass.

#include "platform/engine/Component.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/WorldPlacement.h"

namespace Engine {

class Renderer : public Behaviour {
public:
    int sortingOrder = 0;
    Facing facing = Facing::Upright;

    template <class B>
    static void Reflect(B& b) {
        b.Field("sortingOrder", &Renderer::sortingOrder).Field("facing", &Renderer::facing);
    }

    // Adds this renderer's geometry for ctx.camera; ctx.key carries the group.
    virtual void Draw(WorldDrawContext& ctx) = 0;
};

} // namespace Engine
