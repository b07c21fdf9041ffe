/*
 * Plan cuts each batch into steps, noting what each reaches and hides, while FindFans finds covers
 * that only several triangles together make. It then walks the steps from last to first, testing
 * each against the boxes AddCover gathered from later ones, and joins the survivors into pieces.
 * The boxes left over answer Covers until the next Plan.
 */
#include "platform/render/RasterOcclusion.h"

namespace Engine {

namespace {
int64_t Area(const Rasterizer::Box& b) { return b.Empty() ? 0 : int64_t(b.x1 - b.x0) * (b.y1 - b.y0); }
} // namespace

void RasterOcclusion::Plan(const DrawList& list, std::span<const RasterTexture* const> textures, int width,
                           int height) {
    steps_.clear();
    pieces_.clear();
    fans_.clear();
    coverCount_ = 0;
    width_ = width;
    hidden_ = 0;
    const Rasterizer::Box target{0, 0, width, height};
    const auto vertices = list.vertices();
    const auto indices = list.indices();
    const auto batches = list.batches();
    for (uint32_t i = 0; i < batches.size(); ++i) {
        const DrawBatch& b = batches[i];
        if (b.clip.on && (b.clip.rect.w <= 0 || b.clip.rect.h <= 0)) continue; // clipped away whole
        const RasterTexture* texture = i < textures.size() ? textures[i] : nullptr;
        if (b.texture && !texture) continue;
        Rasterizer::Box clip = target;
        if (b.clip.on) {
            const SDL_Rect& r = b.clip.rect;
            // The far edges are summed in 64 bits and cut to the target before narrowing, so a
            // huge clip rectangle cannot overflow int.
            clip = target.Intersect({r.x, r.y, static_cast<int>(std::min<int64_t>(int64_t(r.x) + r.w, width)),
                                     static_cast<int>(std::min<int64_t>(int64_t(r.y) + r.h, height))});
        }
        const auto own = indices.subspan(b.firstIndex, b.indexCount - b.indexCount % 3);
        const size_t base = steps_.size();
        for (size_t t = 0; t < own.size();) {
            const Rasterizer::Step step = Rasterizer::StepAt(vertices, own, t, texture);
            steps_.push_back({Rasterizer::Reach(step, clip), Rasterizer::Hides(step, texture, clip), i,
                              static_cast<uint32_t>(b.firstIndex + t), static_cast<uint32_t>(step.count), true});
            t += static_cast<size_t>(step.count);
        }
        if (!texture) FindFans(vertices, own, b.firstIndex, base, clip);
    }
    // fans_ is in ascending step order, so one cursor from its end keeps pace with the walk. A
    // fan's box is added at its first step, after that step's own test, so it cannot hide the
    // fan's own triangles.
    size_t fan = fans_.size();
    for (size_t k = steps_.size(); k-- > 0;) {
        StepInfo& s = steps_[k];
        for (int c = 0; c < coverCount_ && s.drawn; ++c) s.drawn = !s.reach.Within(covers_[c]);
        // A fan's cover holds even where one of its steps is left out: a later cover hides that one.
        for (; fan > 0 && fans_[fan - 1].step == k; --fan) AddCover(fans_[fan - 1].box);
        if (!s.drawn) {
            ++hidden_;
            continue; // what it hides, a later cover hides already
        }
        if (!s.hides.Empty()) AddCover(s.hides);
    }
    for (const StepInfo& s : steps_) {
        if (!s.drawn) continue;
        // Steps of six indices at 0 and 6 become one piece of 12; with a hidden step between them,
        // those at 0 and 12 stay apart.
        if (!pieces_.empty() && pieces_.back().batch == s.batch &&
            pieces_.back().firstIndex + pieces_.back().indexCount == s.firstIndex)
            pieces_.back().indexCount += s.count;
        else
            pieces_.push_back({s.batch, s.firstIndex, s.count});
    }
}

void RasterOcclusion::FindFans(std::span<const SDL_Vertex> vertices, std::span<const int> own, uint32_t firstIndex,
                               size_t base, const Rasterizer::Box& clip) {
    size_t step = base;
    for (size_t t = 0; t < own.size();) {
        // The longest run of triangles (a, b, c), (a, c, d), (a, d, e), … from t.
        size_t end = t + 3;
        while (end + 3 <= own.size() && own[end] == own[t] && own[end + 1] == own[end - 1]) end += 3;
        if (end - t >= 6) {
            // Triangles 0 1 2 and 0 2 3 give the outline 0, 1, 2, 3: the first two corners, then
            // each triangle's last.
            polygon_.assign({own[t], own[t + 1]});
            for (size_t k = t; k < end; k += 3) polygon_.push_back(own[k + 2]);
            if (Rasterizer::FanHides(vertices, polygon_, clip)) {
                while (steps_[step].firstIndex + steps_[step].count <= firstIndex + t) ++step;
                fans_.push_back({step, clip});
            }
        }
        t = end;
    }
}

void RasterOcclusion::AddCover(const Rasterizer::Box& box) {
    if (coverCount_ < kMaxCovers) {
        covers_[coverCount_++] = box;
        return;
    }
    int smallest = 0;
    for (int c = 1; c < coverCount_; ++c)
        if (Area(covers_[c]) < Area(covers_[smallest])) smallest = c;
    // Dropping a box only means more gets drawn, so the smallest gives way, and only to a strictly
    // larger one.
    if (Area(box) > Area(covers_[smallest])) covers_[smallest] = box;
}

// One cover must hold the full width of the rows by itself: two that each span half of it do not
// count.
bool RasterOcclusion::Covers(int first, int last) const {
    const Rasterizer::Box rows{0, first, width_, last};
    for (int c = 0; c < coverCount_; ++c)
        if (rows.Within(covers_[c])) return true;
    return false;
}

} // namespace Engine
