#pragma once
// RasterOcclusion: what of a frame need not be drawn because an opaque rectangle drawn later
// hides it whole. Before the frame is drawn, its steps (Rasterizer::StepAt: rectangles and
// triangles) are walked from the last to the first; a step whose reach (its bounding box within
// its clip and the target) lies inside a later step's hidden box (Rasterizer::Hides: an opaque
// rectangle of one colour, untextured or of an opaque texture, within its clip; or the clip
// itself, where a fan of opaque untextured triangles holds it whole: Rasterizer::FanHides) is left out,
// and so is the clear where such a rectangle covers whole rows. Every pixel a left-out step
// would write is overwritten by that rectangle, whatever lies between, so the frame's pixels
// are exactly those of drawing everything. The plan is made once per frame on one thread and
// then only read (by the bands). Keeps its buffers: a steady frame does not allocate.

#include "platform/render/DrawList.h"
#include "platform/render/RasterTexture.h"
#include "platform/render/Rasterizer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class RasterOcclusion {
public:
    // A stretch of one batch's indices to draw, cut where steps end.
    struct Piece {
        uint32_t batch = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    // Plans `list` on a target of width × height; textures[i] is batch i's converted texture
    // (nullptr for an untextured batch). Batches that draw nothing (a clip of no area, a
    // texture that did not convert) are left out.
    void Plan(const DrawList& list, std::span<const RasterTexture* const> textures, int width, int height);

    // What to draw, in order.
    std::span<const Piece> pieces() const { return pieces_; }
    // Whether every pixel of rows first..last-1 is written whatever is below: no clear needed.
    bool Covers(int first, int last) const;
    // Steps left out of the last plan, of stepCount().
    size_t hiddenSteps() const { return hidden_; }
    size_t stepCount() const { return steps_.size(); }

    // The largest hiding boxes kept while walking back: enough for full-screen layers and big
    // panels, and a fixed cost per step.
    static constexpr int kMaxCovers = 8;

private:
    struct StepInfo {
        Rasterizer::Box reach;
        Rasterizer::Box hides;
        uint32_t batch;
        uint32_t firstIndex;
        uint32_t count;
        bool drawn;
    };
    // A fan hiding `box`, from the step holding its first triangle on.
    struct FanCover {
        size_t step;
        Rasterizer::Box box;
    };
    void AddCover(const Rasterizer::Box& box);
    // The fans among `own` (a batch's indices from `firstIndex`, whose steps start at steps_[base])
    // that hide the whole `clip`.
    void FindFans(std::span<const SDL_Vertex> vertices, std::span<const int> own, uint32_t firstIndex, size_t base,
                  const Rasterizer::Box& clip);

    std::vector<StepInfo> steps_;
    std::vector<Piece> pieces_;
    std::vector<FanCover> fans_;
    std::vector<int> polygon_;
    Rasterizer::Box covers_[kMaxCovers];
    int coverCount_ = 0;
    int width_ = 0;
    size_t hidden_ = 0;
};

} // namespace Engine
