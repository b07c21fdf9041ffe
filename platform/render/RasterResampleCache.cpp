/*
 * Rations memory for filtered pictures: a hit returns its image, a first request only notes the
 * key in a ring, and a second claims the least recently used slot for the caller to fill.
 */
#include "platform/render/RasterResampleCache.h"

namespace Engine {

RasterResampleCache::Image* RasterResampleCache::Find(const ResampleKey& key, int width, int height, bool& fill) {
    fill = false;
    const size_t texels = size_t(width) * size_t(height);
    if (width <= 0 || height <= 0 || texels > kBudget) return nullptr;
    ++uses_;
    Image* oldest = &images_[0];
    for (Image& image : images_) {
        if (image.filled && image.key == key) {
            image.lastUse = uses_;
            return &image;
        }
        if (image.lastUse < oldest->lastUse) oldest = &image;
    }
    bool seen = false;
    for (ResampleKey& k : sightings_)
        if (k == key) {
            seen = true;
            // Forgotten once matched, so a key refused below for memory, or evicted later, needs
            // two more requests.
            k = ResampleKey{};
        }
    if (!seen) {
        sightings_[nextSighting_] = key;
        nextSighting_ = (nextSighting_ + 1) % kSightings;
        return nullptr;
    }
    // Seen twice: worth keeping, in place of the picture unused longest, if the memory allows.
    if (oldest->texels.capacity() < texels) {
        // With every capacity added below, this slot counts as texels: 100 held and 150 wanted
        // give 50 + 100.
        size_t held = texels - oldest->texels.capacity();
        for (const Image& image : images_) held += image.texels.capacity();
        if (held > kBudget) return nullptr;
    }
    oldest->key = key;
    oldest->width = width;
    oldest->height = height;
    oldest->texels.resize(texels);
    // Lookups skip this slot until the caller has filled it.
    oldest->filled = false;
    oldest->lastUse = uses_;
    fill = true;
    return oldest;
}

} // namespace Engine
