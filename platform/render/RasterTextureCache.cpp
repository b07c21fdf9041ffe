/*
 * Copies SDL surfaces into packed texel arrays, stored by bitmap id. Get stamps the entry with the
 * frame and runs Convert only for a new id or changed version. Sweep judges idleness by those
 * stamps alone.
 */
#include "platform/render/RasterTextureCache.h"

#include "platform/engine/Log.h"

#include <cstring>

namespace Engine {

namespace {

// Copies the surface's rows without their padding; false when it has no RGBA32 pixels to give.
bool Convert(SDL_Surface* surface, RasterTexture& out) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return false;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    const bool locked = SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) == 0;
    static uint64_t serials = 0;
    // Reconverted pixels get a new number, so images Rasterizer resampled under the old one no
    // longer match.
    out.serial = ++serials;
    out.width = rgba->w;
    out.height = rgba->h;
    out.texels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    const size_t rowBytes = static_cast<size_t>(out.width) * 4;
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.texels.data() + static_cast<size_t>(y) * out.width,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, rowBytes);
    if (locked) SDL_UnlockSurface(rgba);
    uint32_t alpha = 0xFF;
    // A single texel with alpha 0xFE leaves 0xFE here, which is enough to make the texture not
    // opaque.
    for (const uint32_t texel : out.texels) alpha &= texel >> 24;
    out.opaque = alpha == 0xFF;
    out.runs.Build(out.texels.data(), out.width, out.height, out.width);
    if (rgba != surface) SDL_FreeSurface(rgba);
    return true;
}

} // namespace

const RasterTexture* RasterTextureCache::Get(const Bitmap& bitmap, uint64_t frame) {
    auto [it, made] = entries_.try_emplace(bitmap.id());
    Entry& e = it->second;
    e.lastUsed = frame;
    // A failure is stored with its version too, so it is not retried or logged again until the
    // version changes or Sweep drops the entry.
    if (made || e.version != bitmap.version()) {
        e.version = bitmap.version();
        e.ok = bitmap.valid() && Convert(bitmap.surface(), e.texture);
        if (!e.ok) {
            e.texture = RasterTexture{};
            Log::Warning("Renderer: a bitmap without pixels; drawing it as nothing");
        }
    }
    return e.ok ? &e.texture : nullptr;
}

void RasterTextureCache::Sweep(uint64_t frame, uint64_t keepFrames) {
    // With keepFrames 2, an entry last used at frame 10 stays at 12 and goes at 13.
    std::erase_if(entries_, [&](const auto& kv) { return frame - kv.second.lastUsed > keepFrames; });
}

} // namespace Engine
