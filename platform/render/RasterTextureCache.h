#pragma once
// RasterTextureCache: the software backend's textures — each bitmap converted once per version
// into the rasteriser's layout (RasterTexture), kept by bitmap id and dropped once unused for a
// while, as the window renderer keeps its GPU textures.

#include "platform/render/Bitmap.h"
#include "platform/render/RasterTexture.h"

#include <cstdint>
#include <unordered_map>

namespace Engine {

class RasterTextureCache {
public:
    // The texture of `bitmap` for frame `frame`, converted when new or changed; nullptr (logged)
    // when the bitmap holds no pixels. Valid until the next Get or Sweep.
    const RasterTexture* Get(const Bitmap& bitmap, uint64_t frame);
    // Drops the textures last used more than `keepFrames` frames before `frame`.
    void Sweep(uint64_t frame, uint64_t keepFrames);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        RasterTexture texture;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        bool ok = false;
    };
    std::unordered_map<uint64_t, Entry> entries_;
};

} // namespace Engine
