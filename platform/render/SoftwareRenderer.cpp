#include "platform/render/SoftwareRenderer.h"

#include "platform/engine/Log.h"

namespace Engine {

namespace {
// Textures unused this many frames are dropped, looked for every kSweepEvery frames.
constexpr uint64_t kKeepFrames = 240;
constexpr uint64_t kSweepEvery = 120;
} // namespace

SoftwareRenderer::SoftwareRenderer(glm::ivec2 size) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(size.x, 1), std::max(size.y, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_)
        Log::Error(std::string("Renderer: no surface to draw into (") + SDL_GetError() + "); drawing nothing");
}

SoftwareRenderer::~SoftwareRenderer() {
    if (surface_) SDL_FreeSurface(surface_);
}

glm::ivec2 SoftwareRenderer::OutputSize() const {
    return surface_ ? glm::ivec2(surface_->w, surface_->h) : glm::ivec2(1, 1);
}

bool SoftwareRenderer::Submit(const DrawList& list, const Color& clear, const std::filesystem::path* capture,
                              std::string& error) {
    ++frame_;
    if (!surface_) {
        error = "no renderer";
        return false;
    }
    raster_.SetTarget(static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch / 4);
    raster_.Clear(clear.ToSdl());
    const auto vertices = list.vertices();
    const auto indices = list.indices();
    for (const DrawBatch& b : list.batches()) {
        if (b.clip.on && (b.clip.rect.w <= 0 || b.clip.rect.h <= 0)) continue; // clipped away whole
        const RasterTexture* texture = b.texture ? textures_.Get(*b.texture, frame_) : nullptr;
        if (b.texture && !texture) continue;
        raster_.SetClip(b.clip.on ? &b.clip.rect : nullptr);
        raster_.DrawIndexed(vertices, indices.subspan(b.firstIndex, b.indexCount), texture);
    }
    const bool ok = !capture || SavePng(surface_, *capture, error);
    if (frame_ % kSweepEvery == 0) textures_.Sweep(frame_, kKeepFrames);
    return ok;
}

} // namespace Engine
