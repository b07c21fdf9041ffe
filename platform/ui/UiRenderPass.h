#pragma once
// UiRenderPass: the render pass that draws every canvas. Before drawing it prepares the
// canvases (UiLayout::Prepare), then draws each canvas that draws on its own: screen canvases
// above the camera passes by sorting order (ties: the larger plane distance first), world
// canvases inside their camera's pass by sorting order and depth.

#include "platform/render/RenderSystem.h"

#include <vector>

namespace Engine {

class Canvas;

class UiRenderPass final : public RenderPass {
public:
    void Build(RenderFrame& frame) override;

private:
    void DrawCanvas(RenderFrame& frame, const Canvas& canvas);
    std::vector<Canvas*> canvases_; // scratch, reused
};

} // namespace Engine
