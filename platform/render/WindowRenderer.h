#pragma once
// WindowRenderer: draws into the SDL window with the GPU renderer (accelerated, vsync, SDL's
// command batching on). Falls back to SDL's software renderer for the window, with a log line,
// when no accelerated one is available. Does not own the window.

#include "platform/render/SdlGeometryRenderer.h"

namespace Engine {

class WindowRenderer final : public SdlGeometryRenderer {
public:
    explicit WindowRenderer(SDL_Window* window);
    const char* name() const override { return "window"; }
};

} // namespace Engine
