/*
 * Turns 2D outlines into triangles, either filling them by cutting off ears or stroking them as a
 * band along the line. The fill works on a ring of indices rather than points, so its triangles
 * refer to the caller's original vertices. The stroke computes two offset points per input point,
 * then joins neighbouring pairs with quads. Both append to the index list they are given and add
 * base to each index, which lets several shapes share one vertex buffer.
 */
#include "platform/anim/Triangulate.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Twice the signed area of the triangle: positive when a, b, c turn left, near zero when they lie
// on a line.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so touching outlines
    // don't produce overlapping ears.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

} // namespace

// Shoelace sum over the edges, with the last point joined to the first. A counter-clockwise unit
// square gives 2.
float SignedArea2(std::span<const glm::vec2> points) {
    float area = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const glm::vec2 a = points[i], b = points[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

bool TriangulatePolygon(std::span<const glm::vec2> points, std::vector<uint32_t>& out, uint32_t base) {
    // Working ring of indices in counter-clockwise order, without repeated neighbours.
    std::vector<uint32_t> ring;
    ring.reserve(points.size());
    for (uint32_t i = 0; i < points.size(); ++i) {
        if (!ring.empty() && glm::length(points[i] - points[ring.back()]) < 1e-7f) continue;
        ring.push_back(i);
    }
    while (ring.size() > 1 && glm::length(points[ring.front()] - points[ring.back()]) < 1e-7f) ring.pop_back();
    if (ring.size() < 3) return false;
    // The ear test takes a positive Cross as a convex corner, which holds for counter-clockwise
    // order only, so a clockwise ring is turned round first.
    if (SignedArea2(points) < 0) std::reverse(ring.begin(), ring.end());

    // A self-crossing outline may have no ear left, and the loop would then circle forever. The
    // limit ends it after a bounded number of tries, 24 for four points.
    size_t guard = ring.size() * ring.size() + 8;
    size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        const size_t n = ring.size();
        const uint32_t ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
        const glm::vec2 a = points[ia], b = points[ib], c = points[ic];
        // Reflex and almost flat corners are no ears; a convex one is still refused when another
        // ring point lies inside its triangle.
        bool ear = Cross(a, b, c) > 1e-9f;
        for (size_t k = 0; ear && k < n; ++k) {
            const uint32_t ip = ring[k];
            if (ip == ia || ip == ib || ip == ic) continue;
            if (InTriangle(points[ip], a, b, c)) ear = false;
        }
        if (ear) {
            out.insert(out.end(), {base + ia, base + ib, base + ic});
            ring.erase(ring.begin() + static_cast<long>(i % n));
            // The ring now has n - 1 entries, and this is i - 1 wrapped to that size: with n = 5,
            // i = 2 gives 1 and i = 0 gives 3.
            i = (i + n - 2) % (n - 1); // step back: the previous corner may have become an ear
        } else {
            i = (i + 1) % n;
        }
    }
    // Remainder (a last triangle, or what a non-simple outline left): fan it.
    for (size_t k = 1; k + 1 < ring.size(); ++k)
        out.insert(out.end(), {base + ring[0], base + ring[k], base + ring[k + 1]});
    return true;
}

void StrokeOutline(std::span<const glm::vec2> points, bool closed, float width, std::span<glm::vec2> band,
                   std::vector<uint32_t>& indices, uint32_t base) {
    const size_t n = points.size();
    // With fewer than two points or too small a band, nothing is written or appended.
    if (n < 2 || band.size() < 2 * n) return;
    const float half = width * 0.5f;
    auto normalOf = [](glm::vec2 from, glm::vec2 to) {
        const glm::vec2 d = to - from;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // The direction turned a quarter left, at unit length. Coinciding points give a zero
        // normal instead of a division by zero.
        return len > 1e-9f ? glm::vec2(-d.y / len, d.x / len) : glm::vec2(0.0f);
    };
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < n;
        const glm::vec2 p = points[i];
        const glm::vec2 nPrev = hasPrev ? normalOf(points[(i + n - 1) % n], p) : glm::vec2(0.0f);
        const glm::vec2 nNext = hasNext ? normalOf(p, points[(i + 1) % n]) : glm::vec2(0.0f);
        glm::vec2 m = nPrev + nNext;
        const float mlen = std::sqrt(m.x * m.x + m.y * m.y);
        glm::vec2 offset(0.0f);
        if (mlen > 1e-6f) {
            m /= mlen;
            const glm::vec2 ref = hasNext ? nNext : nPrev;
            float cosHalf = m.x * ref.x + m.y * ref.y;
            // Mitre length 1/cos(half angle), limited so spikes stay short at sharp corners.
            const float scale = cosHalf > 0.5f ? 1.0f / cosHalf : 2.0f;
            offset = m * (half * scale);
        } else {
            // The normals cancel when the line folds straight back; one segment's normal then
            // keeps the band from collapsing to a point.
            offset = (hasNext ? nNext : nPrev) * half;
        }
        band[2 * i] = p + offset;
        band[2 * i + 1] = p - offset;
    }
    // An open line has one segment fewer, so the modulo below wraps for closed outlines only. With
    // base 10, the first segment gives 10, 12, 11 and 11, 12, 13.
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const uint32_t a0 = base + static_cast<uint32_t>(2 * i), a1 = a0 + 1;
        const uint32_t b0 = base + static_cast<uint32_t>(2 * ((i + 1) % n)), b1 = b0 + 1;
        indices.insert(indices.end(), {a0, b0, a1, a1, b0, b1});
    }
}

} // namespace Engine
