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
    ownIndices_.clear();
    runs_.clear();
    commands_.clear();
    batches_.clear();
    indices_.clear();
    indexTotal_ = 0;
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
            last.firstRun = static_cast<uint32_t>(runs_.size());
            last.runCount = 0;
            return;
        }
    }
    DrawCommand c;
    c.key = key;
    c.key.sequence = nextSequence_++;
    c.texture = texture;
    c.clip = clip_;
    c.firstRun = static_cast<uint32_t>(runs_.size());
    commands_.push_back(c);
}

DrawCommand& DrawList::Current() {
    if (commands_.empty()) Use(SortKey{}, nullptr);
    return commands_.back();
}

DrawList::IndexRun& DrawList::OwnRun() {
    DrawCommand& c = Current();
    if (c.runCount == 0 || runs_.back().borrowed) {
        runs_.push_back(IndexRun{nullptr, static_cast<uint32_t>(ownIndices_.size()), 0, 0});
        ++c.runCount;
    }
    return runs_.back();
}

void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    IndexRun& run = OwnRun();
    ownIndices_.push_back(static_cast<int>(a));
    ownIndices_.push_back(static_cast<int>(b));
    ownIndices_.push_back(static_cast<int>(c));
    run.count += 3;
    commands_.back().indexCount += 3;
    indexTotal_ += 3;
}

void DrawList::AppendIndices(std::span<const uint32_t> indices, int64_t offset) {
    IndexRun& run = OwnRun();
    const size_t first = ownIndices_.size();
    ownIndices_.resize(first + indices.size());
    int* out = ownIndices_.data() + first;
    const int shift = static_cast<int>(offset);
    // A plain loop over two arrays: the compiler vectorises it.
    for (size_t i = 0; i < indices.size(); ++i) out[i] = static_cast<int>(indices[i]) + shift;
    const auto count = static_cast<uint32_t>(indices.size());
    run.count += count;
    commands_.back().indexCount += count;
    indexTotal_ += count;
}

void DrawList::AppendBorrowedIndices(std::span<const uint32_t> indices, int64_t offset) {
    if (indices.empty()) return;
    DrawCommand& c = Current();
    const auto count = static_cast<uint32_t>(indices.size());
    runs_.push_back(IndexRun{indices.data(), 0, count, static_cast<int32_t>(offset)});
    ++c.runCount;
    c.indexCount += count;
    indexTotal_ += count;
}

void DrawList::Finish() {
    // In-place introsort: no allocation. Sequence numbers make the order total, so the result
    // does not depend on the sort's stability. Passes often emit in order already (the UI's
    // canvases, a still scene): one look along the list then saves the sort.
    const auto byKey = [](const DrawCommand& a, const DrawCommand& b) { return a.key < b.key; };
    if (!std::is_sorted(commands_.begin(), commands_.end(), byKey))
        std::sort(commands_.begin(), commands_.end(), byKey);
    batches_.clear();
    // The one pass over the indices: each run written to its command's sorted place. A new
    // high-water mark leaves headroom, so a frame with a few more triangles than any before
    // (an enemy coming into view) does not allocate again.
    if (indexTotal_ > indices_.capacity()) indices_.reserve(indexTotal_ + indexTotal_ / 4);
    indices_.resize(indexTotal_);
    int* out = indices_.data();
    uint32_t written = 0;
    for (DrawCommand& c : commands_) {
        c.firstIndex = written;
        if (c.indexCount == 0) continue;
        if (batches_.empty() || batches_.back().texture != c.texture || !(batches_.back().clip == c.clip))
            batches_.push_back(DrawBatch{c.texture, c.clip, written, 0});
        for (uint32_t r = c.firstRun; r < c.firstRun + c.runCount; ++r) {
            const IndexRun& run = runs_[r];
            int* to = out + written;
            if (run.borrowed) {
                // Locals only: an int store may alias the run's fields and would stop vectorising.
                const uint32_t* from = run.borrowed;
                const int shift = run.offset;
                const uint32_t count = run.count;
                for (uint32_t i = 0; i < count; ++i) to[i] = static_cast<int>(from[i]) + shift;
            } else {
                std::copy_n(ownIndices_.data() + run.first, run.count, to);
            }
            written += run.count;
        }
        batches_.back().indexCount += c.indexCount;
    }
}

} // namespace Engine
