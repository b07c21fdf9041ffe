#pragma once
// A software canvas for the asset tools: anti-aliased triangles by supersampling into a
// premultiplied float RGBA buffer, resolved to straight 8-bit RGBA and saved as PNG through
// SDL2_image. Deterministic: the same calls give the same bytes.

#include "platform/anim/SkeletonMesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Tools {

class Raster {
public:
    // width × height output pixels, each sampled `samples` × `samples` times.
    Raster(int width, int height, int samples = 4);

    int width() const { return width_; }
    int height() const { return height_; }

    // Triangles in pixel coordinates (x right, y down), straight RGBA per vertex, alpha-blended.
    void FillTriangles(std::span<const glm::vec2> positions, std::span<const glm::vec4> colors,
                       std::span<const uint32_t> indices);
    void FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
    // A skeleton mesh placed by: pixel = offset + (x, -y) * scale (model +y is up).
    void DrawMesh(const Engine::SkeletonMesh& mesh, glm::vec2 offset, float scale, float alpha = 1.0f);
    void Clear(glm::vec4 color);
    // Every later drawing call maps its coordinates through p * scale + offset (for sheets).
    void SetTransform(glm::vec2 offset, float scale) {
        offset_ = offset;
        scale_ = scale;
    }

    // 8-bit straight RGBA, row-major, top row first.
    std::vector<uint8_t> Resolve() const;
    // Writes a PNG; false with a message on stderr on failure.
    bool SavePng(const std::string& file) const;

private:
    int width_, height_, samples_;
    int sw_, sh_;
    std::vector<glm::vec4> buffer_; // premultiplied, supersampled
    glm::vec2 offset_{0.0f};
    float scale_ = 1;
};

bool SavePngRgba(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace Tools
