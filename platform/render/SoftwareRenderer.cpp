#include "platform/render/SoftwareRenderer.h"

#include "platform/engine/Log.h"

namespace Engine {

SoftwareRenderer::SoftwareRenderer(glm::ivec2 size) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(size.x, 1), std::max(size.y, 1), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!r) Log::Error(std::string("Renderer: no software renderer (") + SDL_GetError() + "); drawing nothing");
    Adopt(r);
}

// The renderer goes first: it draws into the surface.
SoftwareRenderer::~SoftwareRenderer() {
    ReleaseRenderer();
    if (surface_) SDL_FreeSurface(surface_);
}

} // namespace Engine
