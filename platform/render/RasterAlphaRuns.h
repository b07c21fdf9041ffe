#pragma once
// RasterAlphaRuns: where each row of a picture is clear (alpha 0), opaque (alpha 255) or a mix,
// as runs of columns. Copying a picture over the frame then skips clear stretches and stores
// opaque ones whole instead of blending texel by texel (RasterSpans::CopyRuns): the same pixels,
// since a blend of a clear texel keeps the pixel and one of an opaque texel replaces it.
// Stretches shorter than kMinRun count as mixed, so antialiased text does not become a run per
// texel. Made once with the texels, in one allocation with some headroom (none when built again
// no larger).

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class RasterAlphaRuns {
public:
    enum class Kind : uint8_t { Clear, Opaque, Mixed };
    struct Run {
        int end = 0; // one past its last column; it starts where the previous run ends (or at 0)
        Kind kind = Kind::Mixed;
    };
    static constexpr int kMinRun = 8;

    // The runs of `height` rows of `width` texels, `stride` texels from one row to the next.
    void Build(const uint32_t* texels, int width, int height, int stride);
    // Whether the runs are those of a picture of this size.
    bool Describes(int width, int height) const { return height > 0 && width == width_ && height == height_; }
    std::span<const Run> Row(int y) const;

private:
    // Calls run(y, end, kind) for each run of each row, in order.
    template <class Sink>
    static void Scan(const uint32_t* texels, int width, int height, int stride, Sink&& run);

    int width_ = 0, height_ = 0;
    // The first height + 1 entries hold (in `end`) where each row's runs begin; the runs follow.
    std::vector<Run> data_;
};

} // namespace Engine
