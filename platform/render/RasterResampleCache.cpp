#include "platform/render/RasterResampleCache.h"

namespace Engine {

RasterResampleCache::Image* RasterResampleCache::Oldest() {
    Image* oldest = &images_[0];
    for (Image& i : images_)
        if (i.lastUse < oldest->lastUse) oldest = &i;
    return oldest;
}

RasterResampleCache::Image* RasterResampleCache::Find(const ResampleKey& key, int width, int height, bool& fill) {
    fill = false;
    const size_t texels = size_t(width) * size_t(height);
    if (width <= 0 || height <= 0 || texels > kBudget) return nullptr;
    ++uses_;
    for (Image& image : images_) {
        if (image.lastUse == 0 || !(image.key == key)) continue;
        image.lastUse = uses_;
        if (image.filled) return &image;
        // Asked for again: worth keeping. Make room within the budget, oldest first.
        size_t held = texels;
        for (const Image& other : images_)
            if (&other != &image) held += other.texels.capacity();
        while (held > kBudget) {
            Image* victim = nullptr;
            for (Image& other : images_)
                if (&other != &image && other.texels.capacity() > 0 && (!victim || other.lastUse < victim->lastUse))
                    victim = &other;
            if (!victim) break;
            held -= victim->texels.capacity();
            *victim = Image{};
        }
        image.width = width;
        image.height = height;
        image.texels.resize(texels);
        fill = true;
        return &image;
    }
    // First sight: remember the key only.
    Image* slot = Oldest();
    slot->key = key;
    slot->filled = false;
    slot->lastUse = uses_;
    return nullptr;
}

} // namespace Engine
