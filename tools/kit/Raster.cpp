/*
 * Draws coloured triangles in software into an enlarged grid of samples, then averages that grid
 * down to an antialiased RGBA image. FillTriangle and DrawMesh only prepare arrays for
 * FillTriangles, which does the blending. The buffer holds colour premultiplied by alpha until
 * Resolve divides it out again, so whatever writes to buffer_ must keep that form. Later triangles
 * cover earlier ones, which makes call order matter.
 */
#include "tools/kit/Raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Tools {

// buffer_ is sized from sw_ and sh_, so both must be declared before it in the class. A 100x50
// raster with 4 samples holds 400x200 cells.
Raster::Raster(int width, int height, int samples)
    : width_(width),
      height_(height),
      samples_(samples),
      sw_(width * samples),
      sh_(height * samples),
      buffer_(static_cast<size_t>(sw_) * static_cast<size_t>(sh_), glm::vec4(0.0f)) {}

void Raster::Clear(glm::vec4 color) {
    std::fill(buffer_.begin(), buffer_.end(), glm::vec4(glm::vec3(color) * color.a, color.a));
}

void Raster::FillTriangles(std::span<const glm::vec2> positions, std::span<const glm::vec4> colors,
                           std::span<const uint32_t> indices) {
    const float s = static_cast<float>(samples_);
    // One or two leftover indices are ignored; each index used must be valid in both positions and
    // colors.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        glm::vec2 p[3] = {(positions[ia] * scale_ + offset_) * s, (positions[ib] * scale_ + offset_) * s,
                          (positions[ic] * scale_ + offset_) * s};
        glm::vec4 c[3] = {colors[ia], colors[ib], colors[ic]};
        float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
        // A triangle with almost no area is dropped, as the interpolation below divides by area.
        if (std::abs(area) < 1e-9f) continue;
        // Swapping two corners gives both windings a positive area, which the inside test and the
        // fill rule rely on; colours move with their corners.
        if (area < 0) {
            std::swap(p[1], p[2]);
            std::swap(c[1], c[2]);
            area = -area;
        }
        // Clamping the bounding box to the grid keeps writes inside buffer_; a triangle wholly
        // outside leaves an empty loop.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        const int x1 = std::min(sw_ - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        const int y1 = std::min(sh_ - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        const bool uniform = c[0] == c[1] && c[1] == c[2];
        auto edge = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) {
            return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        };
        // Top-left fill rule, so triangles sharing an edge cover each sample exactly once.
        auto bias = [](glm::vec2 a, glm::vec2 b) {
            const glm::vec2 d = b - a;
            // The tiny penalty matters for samples exactly on an edge: a weight of 0 passes on a
            // top or left edge and fails on the others.
            return (d.y < 0 || (d.y == 0 && d.x > 0)) ? 0.0f : -1e-7f;
        };
        const float b0 = bias(p[1], p[2]), b1 = bias(p[2], p[0]), b2 = bias(p[0], p[1]);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 q(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float w0 = edge(p[1], p[2], q), w1 = edge(p[2], p[0], q), w2 = edge(p[0], p[1], q);
                if (w0 + b0 < 0 || w1 + b1 < 0 || w2 + b2 < 0) continue;
                // Each weight belongs to the corner opposite its edge, and the three add up to
                // area, hence the division.
                glm::vec4 col = uniform ? c[0] : (c[0] * w0 + c[1] * w1 + c[2] * w2) / area;
                glm::vec4& dst = buffer_[static_cast<size_t>(y) * static_cast<size_t>(sw_) + static_cast<size_t>(x)];
                const float a = std::clamp(col.a, 0.0f, 1.0f);
                // Source-over blending: red at alpha 0.5 on a clear sample stores (0.5, 0, 0,
                // 0.5).
                dst = glm::vec4(glm::vec3(col) * a, a) + dst * (1.0f - a);
            }
        }
    }
}

void Raster::FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
    const glm::vec2 p[3] = {a, b, c};
    const glm::vec4 col[3] = {color, color, color};
    const uint32_t idx[3] = {0, 1, 2};
    FillTriangles(p, col, idx);
}

void Raster::DrawMesh(const Engine::SkeletonMesh& mesh, glm::vec2 offset, float scale, float alpha) {
    std::vector<glm::vec2> pos(mesh.vertices.size());
    std::vector<glm::vec4> col(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // y is negated because rows grow downwards here; FillTriangles still applies scale_ and
        // offset_ afterwards.
        pos[i] = offset + glm::vec2(mesh.vertices[i].position.x, -mesh.vertices[i].position.y) * scale;
        col[i] = mesh.vertices[i].color.ToFloat() * glm::vec4(1, 1, 1, alpha);
    }
    FillTriangles(pos, col, mesh.indices);
}

std::vector<uint8_t> Raster::Resolve() const {
    std::vector<uint8_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    const float inv = 1.0f / static_cast<float>(samples_ * samples_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < samples_; ++sy)
                for (int sx = 0; sx < samples_; ++sx)
                    sum += buffer_[static_cast<size_t>(y * samples_ + sy) * static_cast<size_t>(sw_) +
                                   static_cast<size_t>(x * samples_ + sx)];
            sum *= inv;
            // Dividing by alpha keeps rims from darkening. With 4 of 16 samples opaque red, the
            // mean is (0.25, 0, 0, 0.25), giving red 255 and alpha 64. Empty pixels skip the
            // division and become transparent black.
            const glm::vec3 rgb = sum.a > 1e-6f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            uint8_t* o = &out[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
            for (int k = 0; k < 3; ++k)
                o[k] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
            o[3] = static_cast<uint8_t>(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f));
        }
    }
    return out;
}

bool SavePngRgba(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
    // The surface borrows the memory of rgba instead of copying it, so the vector must outlive the
    // surface and hold width * height * 4 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "cannot make a surface for %s: %s\n", file.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

bool Raster::SavePng(const std::string& file) const { return SavePngRgba(file, width_, height_, Resolve()); }

} // namespace Tools
