#include "platform/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;

FillPolygon& Next(std::vector<FillPolygon>& out, size_t& used) {
    if (used == out.size()) out.emplace_back();
    FillPolygon& p = out[used++];
    p.points.clear();
    p.uvs.clear();
    return p;
}

// Keeps the part of `poly` on the left of the directed line a→b (cross >= 0).
void ClipLeft(std::vector<glm::vec2>& poly, std::vector<glm::vec2>& scratch, glm::vec2 a, glm::vec2 b) {
    auto side = [&](glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    scratch.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        const float sp = side(p), sq = side(q);
        if (sp >= 0) scratch.push_back(p);
        if ((sp >= 0) != (sq >= 0)) scratch.push_back(p + (q - p) * (sp / (sp - sq)));
    }
    poly.swap(scratch);
}

void AddUvs(FillPolygon& p, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) {
    for (const glm::vec2& pt : p.points) {
        const glm::vec2 t = (pt - min) / (max - min);
        // Local y goes up, texture v goes down.
        p.uvs.push_back({uvMin.x + (uvMax.x - uvMin.x) * t.x, uvMax.y - (uvMax.y - uvMin.y) * t.y});
    }
}

} // namespace

size_t BuildFill(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const FillSettings& fill,
                 std::vector<FillPolygon>& out) {
    size_t used = 0;
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0 || max.x <= min.x || max.y <= min.y) return 0;
    const glm::vec2 size = max - min;

    if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
        const int axis = fill.method == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 lo = min, hi = max;
        if (fill.origin == 1)
            lo[axis] = max[axis] - size[axis] * amount;
        else
            hi[axis] = min[axis] + size[axis] * amount;
        FillPolygon& p = Next(out, used);
        p.points = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        AddUvs(p, min, max, uvMin, uvMax);
        return used;
    }

    // Radial: the sector [a, b] (radians, counter-clockwise from +x, y up) about the centre,
    // intersected with the rectangle, cut into pieces of at most 90° so each stays convex.
    // `hi` is where a clockwise sweep starts (the upper end of the method's range).
    glm::vec2 centre;
    float hi = 0, range = 0;
    const int o = ((fill.origin % 4) + 4) % 4;
    switch (fill.method) {
        case FillMethod::Radial90: {
            const glm::vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
            const float cwStart[4] = {kPi / 2, 0, -kPi / 2, kPi};
            centre = corners[o];
            hi = cwStart[o];
            range = kPi / 2;
            break;
        }
        case FillMethod::Radial180: {
            const glm::vec2 mids[4] = {{0.5f * (min.x + max.x), min.y},
                                       {min.x, 0.5f * (min.y + max.y)},
                                       {0.5f * (min.x + max.x), max.y},
                                       {max.x, 0.5f * (min.y + max.y)}};
            const float cwStart[4] = {kPi, kPi / 2, 0, -kPi / 2};
            centre = mids[o];
            hi = cwStart[o];
            range = kPi;
            break;
        }
        default: {
            const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi}; // Bottom, Right, Top, Left
            centre = 0.5f * (min + max);
            hi = starts[o];
            range = 2 * kPi;
            break;
        }
    }
    const float sweep = range * amount;
    const float lo = fill.method == FillMethod::Radial360 ? hi : hi - range;
    const float a = fill.clockwise ? hi - sweep : lo;
    const float b = fill.clockwise ? hi : lo + sweep;
    const float reach = 4.0f * (size.x + size.y); // beyond every corner
    static thread_local std::vector<glm::vec2> scratch;
    for (float b0 = a; b0 < b - 1e-6f; b0 += kPi / 2) {
        const float b1 = std::min(b0 + kPi / 2, b);
        FillPolygon& p = Next(out, used);
        p.points = {min, {max.x, min.y}, max, {min.x, max.y}};
        const glm::vec2 d0(std::cos(b0), std::sin(b0)), d1(std::cos(b1), std::sin(b1));
        ClipLeft(p.points, scratch, centre, centre + d0 * reach); // counter-clockwise of the first ray
        ClipLeft(p.points, scratch, centre + d1 * reach, centre); // clockwise of the second
        if (p.points.size() < 3)
            --used;
        else
            AddUvs(p, min, max, uvMin, uvMax);
    }
    return used;
}

} // namespace Engine
