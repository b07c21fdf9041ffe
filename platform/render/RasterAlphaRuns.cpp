#include "platform/render/RasterAlphaRuns.h"

#include <algorithm>

namespace Engine {

namespace {

RasterAlphaRuns::Kind KindOf(uint32_t texel) {
    const uint32_t a = texel >> 24;
    return a == 0     ? RasterAlphaRuns::Kind::Clear
           : a == 255 ? RasterAlphaRuns::Kind::Opaque
                      : RasterAlphaRuns::Kind::Mixed;
}

} // namespace

template <class Sink>
void RasterAlphaRuns::Scan(const uint32_t* texels, int width, int height, int stride, Sink&& run) {
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = texels + static_cast<ptrdiff_t>(y) * stride;
        // The run being made (from `first` to x), and the last one given, still open to growing.
        int first = 0, givenEnd = 0;
        Kind kind = KindOf(row[0]), given = Kind::Mixed;
        bool any = false;
        const auto close = [&](int end) {
            Kind k = kind;
            if (k != Kind::Mixed && end - first < kMinRun) k = Kind::Mixed;
            if (any && k != given) run(y, givenEnd, given);
            any = true;
            given = k;
            givenEnd = end;
        };
        // Each stretch found by a tight loop over its texels' alpha.
        for (int x = 1;;) {
            if (kind == Kind::Clear)
                while (x < width && row[x] >> 24 == 0) ++x;
            else if (kind == Kind::Opaque)
                while (x < width && row[x] >> 24 == 255) ++x;
            else
                while (x < width && row[x] - 0x01000000u < 0xFE000000u) ++x; // alpha 1 to 254
            close(x);
            if (x == width) break;
            first = x;
            kind = KindOf(row[x++]);
        }
        run(y, givenEnd, given);
    }
}

void RasterAlphaRuns::Build(const uint32_t* texels, int width, int height, int stride) {
    width_ = height_ = 0;
    data_.clear();
    if (!texels || width <= 0 || height <= 0) return;
    size_t count = 0;
    Scan(texels, width, height, stride, [&](int, int, Kind) { ++count; });
    // A picture redrawn (a counter's text, a turning image) changes its run count from version
    // to version: room to grow, doubling as the texels do, so that it soon stops allocating.
    const size_t size = static_cast<size_t>(height) + 1 + count;
    if (size > data_.capacity()) data_.reserve(std::max(size + size / 2, 2 * data_.capacity()));
    data_.resize(size);
    size_t next = static_cast<size_t>(height) + 1;
    int row = -1;
    Scan(texels, width, height, stride, [&](int y, int end, Kind kind) {
        while (row < y) data_[static_cast<size_t>(++row)].end = static_cast<int>(next);
        data_[next++] = {end, kind};
    });
    data_[static_cast<size_t>(height)].end = static_cast<int>(next);
    width_ = width;
    height_ = height;
}

std::span<const RasterAlphaRuns::Run> RasterAlphaRuns::Row(int y) const {
    const size_t from = static_cast<size_t>(data_[static_cast<size_t>(y)].end);
    const size_t to = static_cast<size_t>(data_[static_cast<size_t>(y) + 1].end);
    return std::span<const Run>(data_).subspan(from, to - from);
}

} // namespace Engine
