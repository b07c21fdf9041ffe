#pragma once
// SdlGeometryRenderer: the window renderer's drawing — an SDL_Renderer
// fed with SDL_RenderGeometry, one call per batch, and the textures made from bitmaps, kept
// per (bitmap id, version) and dropped after a while unused. Owns its SDL_Renderer.

#include "platform/render/RenderBackend.h"

#include <SDL.h>

#include <unordered_map>

namespace Engine {

class SdlGeometryRenderer : public RenderBackend {
public:
    ~SdlGeometryRenderer() override;
    glm::ivec2 OutputSize() const override;
    bool Submit(const DrawList& list, const Color& clear, const std::filesystem::path* capture,
                std::string& error) override;
    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    size_t textureCount() const { return textures_.size(); }

protected:
    SdlGeometryRenderer() = default;
    void Adopt(SDL_Renderer* renderer) { renderer_ = renderer; }
    // Destroys the textures and the renderer now (a subclass must do this before freeing the
    // surface the renderer draws into).
    void ReleaseRenderer();

private:
    SDL_Texture* TextureFor(const Bitmap& bitmap);
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    uint64_t frame_ = 0;
};

} // namespace Engine
