#pragma once
// IMeshModifier: an effect that rewrites the geometry a Graphic has just emitted (vertex
// colour gradients and the like). A component implementing it attaches itself to the Graphic
// on its object (Graphic::SetMeshModifier) while it is enabled; the UI pass then hands it the
// graphic's vertices of the frame, in screen pixels, together with the graphic's local-to-screen
// map. Vertices are transient: do not keep the span.

#include "platform/render/ShapeBuilder.h"

#include <SDL.h>

#include <span>

namespace Engine {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::span<SDL_Vertex> vertices, const AffineMap& localToScreen) = 0;
};

} // namespace Engine
