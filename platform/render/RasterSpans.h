#pragma once
// RasterSpans: the inner loops of the rasteriser — one horizontal run of pixels written into a
// row of 32-bit RGBA pixels (bytes R, G, B, A in memory). Every routine blends straight alpha
// over what is there, in 8 bits per channel, rounding to nearest:
//   rgb = src.rgb × src.a + dst.rgb × (255 − src.a),  a = src.a × 255 + dst.a × (255 − src.a)
// both divided by 255. An opaque source is a plain store, a fully transparent one leaves the
// pixel alone. The texture colour is multiplied by the vertex colour first (modulation).
// Coverage is decided by the caller (Rasterizer): these routines write all `n` pixels they are given.

#include "platform/render/RasterAlphaRuns.h"
#include "platform/render/RasterTexture.h"

#include <SDL.h>

#include <cstdint>
#include <span>

namespace Engine::RasterSpans {

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "pixels are handled as little-endian words");

// round(x / 255) for 0 <= x <= 65535.
constexpr uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
constexpr uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }
constexpr uint32_t Pack(SDL_Color c) { return Pack(c.r, c.g, c.b, c.a); }

// `src` (straight alpha) blended over `dst`: two channels per multiply, each in 16 bits.
inline uint32_t Over(uint32_t dst, uint32_t src) {
    const uint32_t a = src >> 24, ia = 255 - a;
    uint32_t rb = (dst & 0x00FF00FF) * ia + (src & 0x00FF00FF) * a + 0x00800080;
    uint32_t ga = (dst >> 8 & 0x00FF00FF) * ia + ((src >> 8 & 0xFF) | 255 << 16) * a + 0x00800080;
    rb = (rb + (rb >> 8 & 0x00FF00FF)) >> 8 & 0x00FF00FF;
    ga = (ga + (ga >> 8 & 0x00FF00FF)) & 0xFF00FF00;
    return rb | ga;
}
// As Over (which gives the same for clear and opaque sources), skipping the arithmetic for those:
// for loops that cannot vectorise anyway.
inline uint32_t Put(uint32_t dst, uint32_t src) {
    const uint32_t a = src >> 24;
    return a == 255 ? src : a == 0 ? dst : Over(dst, src);
}

// p and q mixed, q weighing w/256 (0-256), per channel, rounded.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w) {
    const uint32_t iw = 256 - w;
    const uint32_t rb = ((p & 0x00FF00FF) * iw + (q & 0x00FF00FF) * w + 0x00800080) >> 8 & 0x00FF00FF;
    const uint32_t ga = ((p >> 8 & 0x00FF00FF) * iw + (q >> 8 & 0x00FF00FF) * w + 0x00800080) & 0xFF00FF00;
    return rb | ga;
}

// Texel times colour (straight alpha, each channel rounded).
inline uint32_t Modulate(uint32_t texel, SDL_Color c) {
    return Pack(Div255((texel & 0xFF) * c.r), Div255((texel >> 8 & 0xFF) * c.g), Div255((texel >> 16 & 0xFF) * c.b),
                Div255((texel >> 24) * c.a));
}

// One colour over n pixels.
void Flat(uint32_t* row, int n, SDL_Color color);

// A colour that changes linearly along the run: channel k (0-255 scale, r g b a) of pixel i is
// start[k] + i × step[k].
struct Gradient {
    float start[4];
    float step[4];
};
void Shaded(uint32_t* row, int n, const Gradient& colour);

// The texture sampled at its nearest texel, texel coordinates (u + i × du, v + i × dv), clamped
// to the texture, times the colour.
void TexturedNearest(uint32_t* row, int n, const RasterTexture& texture, double u, double v, double du, double dv,
                     const Gradient& colour);

// Texel columns of one row of a rectangle, made once per rectangle.
struct ColumnSamples {
    const int* first;  // texel column, nearest or left of the pair
    const int* second; // right of the pair (bilinear only)
    const int* weight; // of `second`, 0-256 (bilinear only)
};
// One row of a rectangle at one colour: texels picked by column.
void RectRowNearest(uint32_t* row, int n, const uint32_t* texels, const ColumnSamples& columns, SDL_Color colour);
// One texel row filtered across: each column's pair of texels mixed by its weight, to `out`.
void FilterAcross(uint32_t* out, int n, const uint32_t* texels, const ColumnSamples& columns);
// Two rows filtered across mixed, `lower` weighing weight/256: a row of the rectangle, to `out`.
void MixRows(uint32_t* out, int n, const uint32_t* upper, const uint32_t* lower, int weight);
// n texels times the colour over the row.
void CopyRow(uint32_t* row, int n, const uint32_t* texels, SDL_Color colour);
// Columns from … from + n − 1 of a picture row (`texels` its column 0, `runs` its alpha runs)
// times the colour over the row: CopyRow's pixels, clear stretches skipped, opaque ones stored.
void CopyRuns(uint32_t* row, int n, const uint32_t* texels, int from, std::span<const RasterAlphaRuns::Run> runs,
              SDL_Color colour);

} // namespace Engine::RasterSpans
