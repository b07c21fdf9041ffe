#pragma once
// RasterTexture: a bitmap's pixels in the rasteriser's own layout — 32-bit RGBA words (bytes
// R, G, B, A), straight alpha, rows packed without padding. Made once per bitmap version by
// RasterTextureCache.

#include "platform/render/RasterAlphaRuns.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct RasterTexture {
    uint64_t serial = 0; // unique to these pixels in the process: a key for what is made from them
    int width = 0;
    int height = 0;
    std::vector<uint32_t> texels; // width × height, row after row
    bool opaque = false;          // every texel's alpha is 255: drawn at alpha 255 it hides what is below
    RasterAlphaRuns runs;         // built with the texels; none: copies blend texel by texel

    const uint32_t* Row(int y) const { return texels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
};

} // namespace Engine
