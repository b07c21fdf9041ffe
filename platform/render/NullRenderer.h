#pragma once
// NullRenderer: accepts frames and draws nothing. The screen keeps a fixed size (the portrait
// reference by default) so that layout and cameras behave as on a device.

#include "platform/render/RenderBackend.h"

namespace Engine {

class NullRenderer final : public RenderBackend {
public:
    explicit NullRenderer(glm::ivec2 size = {1080, 1920}) : size_(size) {}
    const char* name() const override { return "null"; }
    glm::ivec2 OutputSize() const override { return size_; }
    bool Submit(const DrawList& list, const Color& clear, const std::filesystem::path* capture,
                std::string& error) override;
    uint64_t framesSubmitted() const { return frames_; }

private:
    glm::ivec2 size_;
    uint64_t frames_ = 0;
};

} // namespace Engine
