#pragma once
// SoftwareRenderer: draws into an RGBA surface in memory with the engine's own rasteriser
// (Rasterizer); no display needed. The last frame stays in surface() until the next one, for
// screenshots. Textures are converted once per bitmap version and dropped after a while unused.
// With threads > 1 the frame is drawn in that many horizontal bands at once (RasterBands), each
// clipped to its rows: the same pixels as one thread. What later opaque rectangles hide whole
// is left out before drawing (RasterOcclusion): the same pixels as drawing it. By default the
// environment variable DINO_RASTER_THREADS chooses the bands (a number from 1 to 64); unset or
// not such a number, the cores the process may use up to 4, fewer on a surface too small to share.

#include "platform/render/RasterBands.h"
#include "platform/render/RasterOcclusion.h"
#include "platform/render/RasterTextureCache.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/RenderBackend.h"

#include <SDL.h>

#include <vector>

namespace Engine {

class SoftwareRenderer final : public RenderBackend {
public:
    static constexpr int kDefaultThreads = 0; // DefaultThreads(size)
    explicit SoftwareRenderer(glm::ivec2 size = {1080, 1920}, int threads = kDefaultThreads);
    // The bands a surface of `size` is drawn in unless told: DINO_RASTER_THREADS, else
    // the cores this process may use (UsableCores) up to kMaxDefaultThreads, and at most
    // one band per kMinBandPixels, so a small surface (a test's, a thumbnail) starts no thread.
    static int DefaultThreads(glm::ivec2 size);
    static constexpr int kMaxDefaultThreads = 4;
    static constexpr int kMinBandPixels = 1 << 16;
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
    int threads() const { return bands_.count(); }
    // The last frame's plan: what was left out as hidden.
    const RasterOcclusion& occlusion() const { return occlusion_; }
    // Writes the last frame as PNG.
    bool SaveLastFrame(const std::filesystem::path& file, std::string& error) const {
        return SavePng(surface_, file, error);
    }

private:
    // Draws the list's batches (textures resolved in textures_ order) into band `band`'s rows.
    void DrawBand(int band);

    SDL_Surface* surface_ = nullptr;
    RasterTextureCache textures_;
    RasterBands bands_;
    std::vector<Rasterizer> rasters_; // one per band
    // The frame being drawn, for the bands.
    const DrawList* list_ = nullptr;
    SDL_Color clear_{0, 0, 0, 255};
    std::vector<const RasterTexture*> batchTextures_;
    RasterOcclusion occlusion_;
    uint64_t frame_ = 0;
};

} // namespace Engine
