#pragma once
// Renderer: base of the components drawn in the camera passes (sprites, vector shapes). Each
// enabled camera draws, back to front, the active and enabled renderers on the layers it sees:
// ordered by sortingOrder first (ground -100, shadows -50, characters 0 …), then by distance
// from the camera. Renderers emit geometry only; they keep no per-frame state of the pass.
// While active and enabled a renderer is in the list the camera passes walk (in the order they
// were enabled); subclasses that override OnEnable/OnDisable call these versions.

#include "platform/engine/Component.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/WorldPlacement.h"

#include <span>

namespace Engine {

class Renderer : public Behaviour {
public:
    ~Renderer() override;
    int sortingOrder = 0;
    Facing facing = Facing::Upright;

    template <class B>
    static void Reflect(B& b) {
        b.Field("sortingOrder", &Renderer::sortingOrder).Field("facing", &Renderer::facing);
    }

    // Adds this renderer's geometry for ctx.camera; ctx.key carries the group.
    virtual void Draw(WorldDrawContext& ctx) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The active and enabled renderers, in the order they were enabled.
    static std::span<Renderer* const> Enabled();

private:
    bool listed_ = false;
};

} // namespace Engine
