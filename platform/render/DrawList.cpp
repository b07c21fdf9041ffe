#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ClipRect ClipRect::FromBounds(float minX, float minY, float maxX, float maxY) {
    ClipRect c;
    c.on = true;
    if (!(maxX > minX) || !(maxY > minY)) return c; // w = h = 0: nothing passes
    const float x0 = std::floor(minX), y0 = std::floor(minY);
    c.rect = SDL_Rect{int(x0), int(y0), int(std::ceil(maxX) - x0), int(std::ceil(maxY) - y0)};
    return c;
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    batches_.clear();
    batchIndices_.clear();
    nextSequence_ = 0;
    clip_ = ClipRect{};
}

void DrawList::Use(const SortKey& key, const Bitmap* texture) {
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.texture == texture && last.clip == clip_ && last.key.SameSlot(key)) return;
        if (last.indexCount == 0) { // nothing drawn into it: reuse the slot
            last.key = key;
            last.key.sequence = nextSequence_++;
            last.texture = texture;
            last.clip = clip_;
            last.firstIndex = static_cast<uint32_t>(indices_.size());
            return;
        }
    }
    DrawCommand c;
    c.key = key;
    c.key.sequence = nextSequence_++;
    c.texture = texture;
    c.clip = clip_;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    commands_.push_back(c);
}

void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    if (commands_.empty()) Use(SortKey{}, nullptr);
    indices_.push_back(static_cast<int>(a));
    indices_.push_back(static_cast<int>(b));
    indices_.push_back(static_cast<int>(c));
    commands_.back().indexCount += 3;
}

void DrawList::AppendIndices(std::span<const uint32_t> indices, int64_t offset) {
    if (commands_.empty()) Use(SortKey{}, nullptr);
    const size_t first = indices_.size();
    indices_.resize(first + indices.size());
    int* out = indices_.data() + first;
    const int shift = static_cast<int>(offset);
    // A plain loop over two arrays: the compiler vectorises it.
    for (size_t i = 0; i < indices.size(); ++i) out[i] = static_cast<int>(indices[i]) + shift;
    commands_.back().indexCount += static_cast<uint32_t>(indices.size());
}

void DrawList::Finish() {
    // In-place introsort: no allocation. Sequence numbers make the order total, so the result
    // does not depend on the sort's stability.
    std::sort(commands_.begin(), commands_.end(),
              [](const DrawCommand& a, const DrawCommand& b) { return a.key < b.key; });
    batches_.clear();
    // The one copy of the indices: each command's range moved to its sorted place.
    batchIndices_.resize(indices_.size());
    int* out = batchIndices_.data();
    uint32_t written = 0;
    for (const DrawCommand& c : commands_) {
        if (c.indexCount == 0) continue;
        if (batches_.empty() || batches_.back().texture != c.texture || !(batches_.back().clip == c.clip))
            batches_.push_back(DrawBatch{c.texture, c.clip, written, 0});
        std::copy_n(indices_.data() + c.firstIndex, c.indexCount, out + written);
        written += c.indexCount;
        batches_.back().indexCount += c.indexCount;
    }
    batchIndices_.resize(written);
}

} // namespace Engine
