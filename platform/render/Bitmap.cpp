/*
 * Holds an SDL surface as an owned RGBA32 image with alpha blending on. The constructors and
 * Replace pass their surface through ToRgba, and Decode checks the picture's size before using the
 * same constructor. Ids come from one process-wide atomic counter.
 */
#include "platform/render/Bitmap.h"

#include <SDL_image.h>

#include <atomic>

namespace Engine {
namespace {

std::atomic<uint64_t> g_nextBitmapId{1};

// Consumes its argument: when conversion fails the input is still freed and the result is null.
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

std::unique_ptr<Bitmap> Bitmap::Decode(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The 1 makes SDL_image close rw, on failure too.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) return nullptr;
    if (surface->w <= 0 || surface->h <= 0 || surface->w > kMaxDecodedSide || surface->h > kMaxDecodedSide) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto bitmap = std::make_unique<Bitmap>(surface);
    if (!bitmap->valid()) return nullptr;
    return bitmap;
}

Bitmap::~Bitmap() {
    if (surface_) SDL_FreeSurface(surface_);
}

// The old surface is freed before the new one is read, so never pass the one already held. A null
// surface empties the bitmap and still raises the version.
void Bitmap::Replace(SDL_Surface* surface) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = ToRgba(surface);
    if (surface_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
    ++version_;
}

} // namespace Engine
