#pragma once
// RenderBackend: where a finished DrawList goes. Three implementations:
//   WindowRenderer   the SDL window's GPU renderer (accelerated, vsync, batching)
//   SoftwareRenderer an in-memory surface (screenshots, CI), saved as PNG
//   NullRenderer     draws nothing (logic-only runs, tests, benchmarks)
// Main thread only.

#include "platform/render/Color.h"
#include "platform/render/DrawList.h"

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

namespace Engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Pixels of the drawing surface, read before each frame is built.
    virtual glm::ivec2 OutputSize() const = 0;
    // Clears to `clear`, draws the list's batches and shows the result. When `capture` is
    // given, the drawn frame is also written there as PNG before it is shown; returns false
    // with `error` set when that fails (the frame is shown all the same).
    virtual bool Submit(const DrawList& list, const Color& clear, const std::filesystem::path* capture,
                        std::string& error) = 0;
};

// Writes `surface` as an opaque RGB PNG through a temporary file renamed over `file`, so a reader never
// sees half a picture. False with `error` set on failure.
bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

} // namespace Engine
