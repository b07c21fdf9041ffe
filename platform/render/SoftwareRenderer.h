#pragma once
// SoftwareRenderer: draws into an RGBA surface in memory with SDL's software renderer; no
// display needed. The last frame stays in surface() until the next one, for screenshots.

#include "platform/render/SdlGeometryRenderer.h"

namespace Engine {

class SoftwareRenderer final : public SdlGeometryRenderer {
public:
    explicit SoftwareRenderer(glm::ivec2 size = {1080, 1920});
    ~SoftwareRenderer() override;
    const char* name() const override { return "software"; }
    SDL_Surface* surface() const { return surface_; }
    // Writes the last frame as PNG.
    bool SaveLastFrame(const std::filesystem::path& file, std::string& error) const {
        return SavePng(surface_, file, error);
    }

private:
    SDL_Surface* surface_ = nullptr;
};

} // namespace Engine
