#include "platform/render/RasterSpans.h"

#include <algorithm>
#include <cmath>

namespace Engine::RasterSpans {

namespace {

uint32_t Channel(const Gradient& g, int k, int i) {
    const float v = g.start[k] + static_cast<float>(i) * g.step[k] + 0.5f;
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f));
}

bool IsWhite(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// The source pixel `texel` × `colour` over `dst`.
uint32_t TexelOver(uint32_t dst, uint32_t texel, SDL_Color colour, bool white) {
    uint32_t r = texel & 0xFF, g = texel >> 8 & 0xFF, b = texel >> 16 & 0xFF, a = texel >> 24;
    if (!white) {
        r = colour.r, g = colour.g, b = colour.b, a = colour.a;
        Modulate(texel, r, g, b, a);
    }
    if (a == 255) return Pack(r, g, b, 255);
    if (a == 0) return dst;
    return Over(dst, r, g, b, a);
}

} // namespace

void Flat(uint32_t* row, int n, SDL_Color color) {
    if (n <= 0 || color.a == 0) return;
    if (color.a == 255) {
        std::fill_n(row, n, Pack(color));
        return;
    }
    // Two channels per 32-bit word (R and B, G and A), each in 16 bits: the same rounding as
    // Over, four channels for two multiplies, and a loop the compiler vectorises.
    const uint32_t a = color.a, ia = 255 - a;
    const uint32_t rb = (color.r * a + 128) | (color.b * a + 128) << 16;
    const uint32_t ga = (color.g * a + 128) | (255 * a + 128) << 16;
    for (int i = 0; i < n; ++i) {
        const uint32_t d = row[i];
        uint32_t x = (d & 0x00FF00FF) * ia + rb;
        uint32_t y = (d >> 8 & 0x00FF00FF) * ia + ga;
        x = (x + (x >> 8 & 0x00FF00FF)) >> 8 & 0x00FF00FF;
        y = (y + (y >> 8 & 0x00FF00FF)) & 0xFF00FF00;
        row[i] = x | y;
    }
}

void Shaded(uint32_t* row, int n, const Gradient& colour) {
    for (int i = 0; i < n; ++i) {
        const uint32_t a = Channel(colour, 3, i);
        const uint32_t r = Channel(colour, 0, i), g = Channel(colour, 1, i), b = Channel(colour, 2, i);
        row[i] = a == 255 ? Pack(r, g, b, 255) : Over(row[i], r, g, b, a);
    }
}

void TexturedNearest(uint32_t* row, int n, const RasterTexture& texture, double u, double v, double du, double dv,
                     const Gradient& colour) {
    const double maxX = texture.width - 1, maxY = texture.height - 1;
    for (int i = 0; i < n; ++i) {
        const int tx = static_cast<int>(std::clamp(std::floor(u + i * du), 0.0, maxX));
        const int ty = static_cast<int>(std::clamp(std::floor(v + i * dv), 0.0, maxY));
        uint32_t r = Channel(colour, 0, i), g = Channel(colour, 1, i), b = Channel(colour, 2, i),
                 a = Channel(colour, 3, i);
        Modulate(texture.Row(ty)[tx], r, g, b, a);
        if (a == 255)
            row[i] = Pack(r, g, b, 255);
        else if (a != 0)
            row[i] = Over(row[i], r, g, b, a);
    }
}

void RectRowNearest(uint32_t* row, int n, const uint32_t* texels, const ColumnSamples& columns, SDL_Color colour) {
    const bool white = IsWhite(colour);
    for (int i = 0; i < n; ++i) row[i] = TexelOver(row[i], texels[columns.first[i]], colour, white);
}

void RectRowBilinear(uint32_t* row, int n, const uint32_t* upper, const uint32_t* lower, int weight,
                     const ColumnSamples& columns, SDL_Color colour) {
    const bool white = IsWhite(colour);
    const uint32_t wy = static_cast<uint32_t>(weight), iy = 256 - wy;
    for (int i = 0; i < n; ++i) {
        const uint32_t wx = static_cast<uint32_t>(columns.weight[i]), ix = 256 - wx;
        const uint32_t p = upper[columns.first[i]], q = upper[columns.second[i]];
        const uint32_t s = lower[columns.first[i]], t = lower[columns.second[i]];
        uint32_t texel = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t top = (p >> shift & 0xFF) * ix + (q >> shift & 0xFF) * wx;
            const uint32_t bottom = (s >> shift & 0xFF) * ix + (t >> shift & 0xFF) * wx;
            texel |= ((top * iy + bottom * wy + 32768) >> 16) << shift;
        }
        row[i] = TexelOver(row[i], texel, colour, white);
    }
}

} // namespace Engine::RasterSpans
