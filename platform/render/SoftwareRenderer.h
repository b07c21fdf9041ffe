#pragma once
// SoftwareRenderer: draws into an RGBA surface in memory with the engine's own rasteriser
// (Rasterizer); no display needed. The last frame stays in surface() until the next one, for
// screenshots. Textures are converted once per bitmap version and dropped after a while unused.

#include "platform/render/RasterTextureCache.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/RenderBackend.h"

#include <SDL.h>

namespace Engine {

class SoftwareRenderer final : public RenderBackend {
public:
    explicit SoftwareRenderer(glm::ivec2 size = {1080, 1920});
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    const char* name() const override { return "software"; }
    glm::ivec2 OutputSize() const override;
    bool Submit(const DrawList& list, const Color& clear, const std::filesystem::path* capture,
                std::string& error) override;

    bool ok() const { return surface_ != nullptr; }
    SDL_Surface* surface() const { return surface_; }
    size_t textureCount() const { return textures_.size(); }
    // Writes the last frame as PNG.
    bool SaveLastFrame(const std::filesystem::path& file, std::string& error) const {
        return SavePng(surface_, file, error);
    }

private:
    SDL_Surface* surface_ = nullptr;
    Rasterizer raster_;
    RasterTextureCache textures_;
    uint64_t frame_ = 0;
};

} // namespace Engine
