#include "platform/render/RasterSpans.h"

#include <algorithm>
#include <cmath>

namespace Engine::RasterSpans {

namespace {

// Inlined: in the per-pixel loops a call costs more than the arithmetic.
[[gnu::always_inline]] inline uint32_t Channel(const Gradient& g, int k, int i) {
    const float v = g.start[k] + static_cast<float>(i) * g.step[k] + 0.5f;
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f));
}
[[gnu::always_inline]] inline uint32_t ColourAt(const Gradient& g, int i) {
    return Pack(Channel(g, 0, i), Channel(g, 1, i), Channel(g, 2, i), Channel(g, 3, i));
}

bool IsWhite(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

} // namespace

void Flat(uint32_t* row, int n, SDL_Color color) {
    if (n <= 0 || color.a == 0) return;
    if (color.a == 255) {
        std::fill_n(row, n, Pack(color));
        return;
    }
    // Over with the source's share worked out once: a loop the compiler vectorises.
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
    if (n <= 0) return;
    // A channel is linear along the run, so equal ends mean one colour throughout (a gradient
    // across the other axis): the cheaper fill gives the same pixels.
    const uint32_t first = ColourAt(colour, 0);
    if (first == ColourAt(colour, n - 1)) {
        Flat(row, n, SDL_Color{Uint8(first), Uint8(first >> 8), Uint8(first >> 16), Uint8(first >> 24)});
        return;
    }
    // Over gives Put's result for clear and opaque pixels too: no branch, a loop that vectorises.
    for (int i = 0; i < n; ++i) row[i] = Over(row[i], ColourAt(colour, i));
}

void TexturedNearest(uint32_t* row, int n, const RasterTexture& texture, double u, double v, double du, double dv,
                     const Gradient& colour) {
    const double maxX = texture.width - 1, maxY = texture.height - 1;
    const auto texelAt = [&](int i) {
        const int tx = static_cast<int>(std::clamp(std::floor(u + i * du), 0.0, maxX));
        const int ty = static_cast<int>(std::clamp(std::floor(v + i * dv), 0.0, maxY));
        return texture.Row(ty)[tx];
    };
    if (colour.step[0] == 0 && colour.step[1] == 0 && colour.step[2] == 0 && colour.step[3] == 0) {
        // One colour along the run (a sprite's corners alike): worked out once, skipped when white.
        const uint32_t c = ColourAt(colour, 0);
        const SDL_Color one{Uint8(c), Uint8(c >> 8), Uint8(c >> 16), Uint8(c >> 24)};
        if (IsWhite(one))
            for (int i = 0; i < n; ++i) row[i] = Put(row[i], texelAt(i));
        else
            for (int i = 0; i < n; ++i) row[i] = Put(row[i], Modulate(texelAt(i), one));
        return;
    }
    for (int i = 0; i < n; ++i) {
        const uint32_t c = ColourAt(colour, i);
        row[i] = Put(row[i], Modulate(texelAt(i), SDL_Color{Uint8(c), Uint8(c >> 8), Uint8(c >> 16), Uint8(c >> 24)}));
    }
}

void RectRowNearest(uint32_t* row, int n, const uint32_t* texels, const ColumnSamples& columns, SDL_Color colour) {
    if (IsWhite(colour)) {
        for (int i = 0; i < n; ++i) row[i] = Put(row[i], texels[columns.first[i]]);
    } else {
        for (int i = 0; i < n; ++i) row[i] = Put(row[i], Modulate(texels[columns.first[i]], colour));
    }
}

void FilterAcross(uint32_t* out, int n, const uint32_t* texels, const ColumnSamples& columns) {
    for (int i = 0; i < n; ++i)
        out[i] = Lerp(texels[columns.first[i]], texels[columns.second[i]], static_cast<uint32_t>(columns.weight[i]));
}

void MixRows(uint32_t* out, int n, const uint32_t* upper, const uint32_t* lower, int weight) {
    if (weight == 0) { // Lerp gives p itself for no weight
        std::copy_n(upper, n, out);
        return;
    }
    const uint32_t wy = static_cast<uint32_t>(weight);
    for (int i = 0; i < n; ++i) out[i] = Lerp(upper[i], lower[i], wy);
}

void CopyRow(uint32_t* row, int n, const uint32_t* texels, SDL_Color colour) {
    if (!IsWhite(colour)) {
        for (int i = 0; i < n; ++i) row[i] = Over(row[i], Modulate(texels[i], colour));
    } else {
        for (int i = 0; i < n; ++i) row[i] = Over(row[i], texels[i]);
    }
}

void CopyRuns(uint32_t* row, int n, const uint32_t* texels, int from, std::span<const RasterAlphaRuns::Run> runs,
              SDL_Color colour) {
    using Kind = RasterAlphaRuns::Kind;
    const int end = from + n;
    const auto run = std::upper_bound(runs.begin(), runs.end(), from,
                                      [](int column, const RasterAlphaRuns::Run& r) { return column < r.end; });
    const bool white = IsWhite(colour);
    int x = from;
    for (auto r = run; r != runs.end() && x < end; ++r) {
        const int stop = std::min(r->end, end);
        uint32_t* out = row + (x - from);
        const uint32_t* in = texels + x;
        const int count = stop - x;
        x = stop;
        if (r->kind == Kind::Clear) continue; // times any colour still clear: the pixels stay
        if (r->kind == Kind::Opaque && colour.a == 255) {
            if (white)
                std::copy_n(in, count, out);
            else
                for (int i = 0; i < count; ++i) out[i] = Modulate(in[i], colour); // still opaque: a store
        } else if (white) {
            for (int i = 0; i < count; ++i) out[i] = Over(out[i], in[i]);
        } else {
            for (int i = 0; i < count; ++i) out[i] = Over(out[i], Modulate(in[i], colour));
        }
    }
}

} // namespace Engine::RasterSpans
