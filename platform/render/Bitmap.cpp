#include "platform/render/Bitmap.h"

#include <atomic>

namespace Engine {
namespace {

std::atomic<uint64_t> g_nextBitmapId{1};

SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

} // namespace

Bitmap::Bitmap(SDL_Surface* surface) : surface_(ToRgba(surface)), id_(g_nextBitmapId++) {
    if (surface_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
}

Bitmap::Bitmap(int width, int height)
    : Bitmap(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
    if (surface_) SDL_FillRect(surface_, nullptr, 0);
}

Bitmap::~Bitmap() {
    if (surface_) SDL_FreeSurface(surface_);
}

void Bitmap::Replace(SDL_Surface* surface) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = ToRgba(surface);
    if (surface_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
    ++version_;
}

} // namespace Engine
