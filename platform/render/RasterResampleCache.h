#pragma once
// RasterResampleCache: textures already filtered to the size a rectangle shows them at. A
// stretched picture drawn the same way frame after frame (a backdrop, a panel) is filtered once
// and then copied row by row. A way of drawing is kept from the second time it is asked for, so
// a rectangle that changes every frame (a tween) is filtered directly and costs no copy.
// At most kImages pictures, kBudget texels of memory in all; buffers are reused, never given
// back, so once warm a steady frame does not allocate. Owned by a Rasterizer; not thread-safe.

#include "platform/render/RasterAlphaRuns.h"

#include <cstdint>
#include <vector>

namespace Engine {

// What decides a filtered picture: the pixels (RasterTexture::serial), the rectangle's size and
// sub-pixel phase in snapped units, its rows kept (from its first row; a band keeps its own),
// and the texture rectangle (bit patterns of its corners).
struct ResampleKey {
    uint64_t serial = 0;
    int64_t width = 0, height = 0, phaseX = 0, phaseY = 0, rowsFrom = 0, rowsTo = 0;
    uint32_t uv[4] = {0, 0, 0, 0};
    friend bool operator==(const ResampleKey&, const ResampleKey&) = default;
};

class RasterResampleCache {
public:
    static constexpr int kImages = 48;
    static constexpr int kSightings = 48;              // keys seen once, waiting for a second time
    static constexpr size_t kBudget = size_t(4) << 20; // texels, 16 MB

    struct Image {
        ResampleKey key;
        int width = 0, height = 0;
        std::vector<uint32_t> texels; // width × height, filled by the caller when asked to
        RasterAlphaRuns runs;         // built by the caller with the texels
        bool filled = false;
        uint64_t lastUse = 0;
    };
    // The picture of `key` (width × height texels), or nullptr: the first time a key is seen,
    // or when it does not fit the budget (draw directly then). With `fill` set the caller must
    // fill its texels (and runs) now and mark it filled.
    Image* Find(const ResampleKey& key, int width, int height, bool& fill);

private:
    Image images_[kImages];
    ResampleKey sightings_[kSightings];
    int nextSighting_ = 0;
    uint64_t uses_ = 0;
};

} // namespace Engine
