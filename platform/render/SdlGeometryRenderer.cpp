/*
 * Saves surfaces as PNG and draws a DrawList through an SDL_Renderer. Submit clears the frame,
 * walks the batches in list order with TextureFor supplying each bitmap's texture, reads the
 * picture back for SavePng when a capture is wanted, and presents last. frame_ counts the Submit
 * calls and stamps each texture used, and that stamp decides which cached textures are dropped.
 */
#include "platform/render/SdlGeometryRenderer.h"

#include "platform/engine/Log.h"

#include <SDL_image.h>

#include <system_error>

namespace Engine {

bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
    if (!surface) {
        error = "nothing to save";
        return false;
    }
    std::filesystem::path tmp = file;
    // "shot.png" is first written as "shot.png.tmp" in the same folder, so the rename stays within
    // one file system.
    tmp += ".tmp";
    // Frames are opaque; blending leaves alpha a hair below 255, which would show in viewers.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    const int saved = IMG_SavePNG(rgb ? rgb : surface, tmp.string().c_str());
    if (rgb) SDL_FreeSurface(rgb);
    if (saved != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

SdlGeometryRenderer::~SdlGeometryRenderer() { ReleaseRenderer(); }

void SdlGeometryRenderer::ReleaseRenderer() {
    // Textures go first: SDL_DestroyRenderer frees those still attached to it, which would leave
    // these pointers stale. With the map emptied and renderer_ null, a second call, such as the
    // destructor's, does nothing.
    for (auto& [id, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

glm::ivec2 SdlGeometryRenderer::OutputSize() const {
    int w = 1, h = 1;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

SDL_Texture* SdlGeometryRenderer::TextureFor(const Bitmap& bitmap) {
    // Creates an empty entry on first use. A bitmap whose texture could not be made keeps a null
    // one, so the next batch using it tries again.
    CachedTexture& c = textures_[bitmap.id()];
    c.lastUsed = frame_;
    if (c.texture && c.version == bitmap.version()) return c.texture;
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = bitmap.valid() ? SDL_CreateTextureFromSurface(renderer_, bitmap.surface()) : nullptr;
    c.version = bitmap.version();
    if (c.texture) {
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
    } else {
        Log::Warning(std::string("Renderer: cannot make a texture (") + SDL_GetError() + "); drawing it as nothing");
    }
    return c.texture;
}

bool SdlGeometryRenderer::Submit(const DrawList& list, const Color& clear, const std::filesystem::path* capture,
                                 std::string& error) {
    ++frame_;
    if (!renderer_) {
        error = "no renderer";
        return false;
    }
    const SDL_Color c = clear.ToSdl();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    // Untextured geometry blends with the draw blend mode: straight alpha over the frame.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const auto vertices = list.vertices();
    const auto indices = list.indices();
    // Mirrors the last batch clip seen, so runs of batches with the same clip set it only once.
    ClipRect clip; // none
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const DrawBatch& b : list.batches()) {
        SDL_Texture* texture = b.texture ? TextureFor(*b.texture) : nullptr;
        if (b.texture && !texture) continue;
        if (!(b.clip == clip)) {
            clip = b.clip;
            if (clip.on && (clip.rect.w <= 0 || clip.rect.h <= 0)) continue; // clipped away whole
            SDL_RenderSetClipRect(renderer_, clip.on ? &clip.rect : nullptr);
        }
        // Catches a further batch with the same empty clip: it skips the block above, and SDL
        // still has the earlier rectangle set.
        if (clip.on && (clip.rect.w <= 0 || clip.rect.h <= 0)) continue;
        // Indices count from the start of the whole vertex array, so all vertices are passed and
        // only the index range is the batch's own.
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data() + b.firstIndex, static_cast<int>(b.indexCount));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool ok = true;
    // The read must come before SDL_RenderPresent, after which the back buffer's contents are
    // undefined.
    if (capture) {
        const glm::ivec2 size = OutputSize();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
            error = std::string("cannot read the frame back: ") + SDL_GetError();
            ok = false;
        } else {
            ok = SavePng(shot, *capture, error);
        }
        if (shot) SDL_FreeSurface(shot);
    }
    SDL_RenderPresent(renderer_);
    // Every 120th frame drops textures unused for more than 240. One last used in frame 100
    // survives the sweep at 240 (140 frames) and at 360 (260 frames) is destroyed here, since
    // erasing the entry alone would not free it.
    if (frame_ % 120 == 0) {
        std::erase_if(textures_, [this](auto& kv) {
            if (frame_ - kv.second.lastUsed <= 240) return false;
            if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
            return true;
        });
    }
    return ok;
}

} // namespace Engine
