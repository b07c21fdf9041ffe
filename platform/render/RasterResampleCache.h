#pragma once
// RasterResampleCache: textures already filtered to the size a rectangle shows them at. A
// stretched picture drawn the same way frame after frame (a backdrop, a panel) is filtered once
// and then copied row by row. A way of drawing is kept from the second frame that asks for it,
// so a rectangle that grows every frame (a tween) is filtered directly and costs no copy.
// At most kEntries images and kBudget texels in all; the least recently used go first.
// Owned by a Rasterizer; not thread-safe.

#include <cstdint>
#include <vector>

namespace Engine {

// What decides a filtered image: the pixels (RasterTexture::serial), the rectangle's size and
// sub-pixel phase in snapped units, and the texture rectangle (bit patterns of its corners).
struct ResampleKey {
    uint64_t serial = 0;
    int64_t width = 0, height = 0, phaseX = 0, phaseY = 0;
    uint32_t uv[4] = {0, 0, 0, 0};
    friend bool operator==(const ResampleKey&, const ResampleKey&) = default;
};

class RasterResampleCache {
public:
    static constexpr int kEntries = 64;
    static constexpr size_t kBudget = size_t(4) << 20; // texels, 16 MB

    struct Image {
        ResampleKey key;
        int width = 0, height = 0;
        std::vector<uint32_t> texels; // width × height, filled by the caller when `fill` is set
        bool opaque = false;          // every texel's alpha is 255; set by the caller with the texels
        bool filled = false;
        uint64_t lastUse = 0;
    };
    // The image of `key` (width × height texels). nullptr the first time a key is seen (draw
    // directly) or when it is over budget; otherwise the image, with `fill` set when the caller
    // must fill its texels (and opaque) now and then mark it filled.
    Image* Find(const ResampleKey& key, int width, int height, bool& fill);

private:
    Image* Oldest();
    Image images_[kEntries];
    uint64_t uses_ = 0;
};

} // namespace Engine
