/*
 * Turns shapes given in local units into coloured or textured triangles in a DrawList. Filled
 * shapes leave their contour in path_; FillPath then maps it through the current PointMap into
 * screen_, with a matching entry per point in colors_, and FillScreenContour triangulates the
 * result. Strokes and textured polygons skip that route and emit vertices from their mapped
 * points. Begin has to run first, since the list and map are held as plain pointers. The scratch
 * vectors are shared by all shapes, so each new shape overwrites the last one's contour.
 */
#include "platform/render/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFringe = 0.5f; // half of the one-pixel antialiasing band

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, with j starting at the last point so that the closing edge is counted. The sign
// gives the winding: (0,0), (1,0), (1,1), (0,1) yields +1, and the reverse order yields -1.
float SignedArea(std::span<const glm::vec2> p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Cross(p[j], p[i]);
    return a * 0.5f;
}

// The point is outside only if it lies on different sides of two edges. This works for either
// winding, and a point exactly on an edge counts as inside.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

} // namespace

// Solves the 2x2 system by Cramer's rule. With origin (100,200) and axes (2,0) and (0,-2), pixel
// (110,190) gives d = (10,-10), det = -4 and the local point (5,5).
glm::vec2 AffineMap::Unmap(glm::vec2 pixel) const {
    const float det = ax_.x * ay_.y - ax_.y * ay_.x;
    if (det == 0) return {0, 0};
    const glm::vec2 d = pixel - origin_;
    return {(d.x * ay_.y - d.y * ay_.x) / det, (ax_.x * d.y - ax_.y * d.x) / det};
}

// The square root of the pixel area that one local unit square covers, so uneven scales give their
// geometric mean: axes (2,0) and (0,-8) give 4. The absolute value keeps mirrored maps working.
float AffineMap::PixelsPerUnit() const { return std::sqrt(std::abs(Cross(ax_, ay_))); }

Color Paint::At(glm::vec2 p) const {
    // Equal ends would divide by zero below, so they fall back to the first colour.
    if (gradient == Gradient::None || end == start) return from;
    const float v = gradient == Gradient::Vertical ? p.y : p.x;
    // start may be larger than end, as both differences then change sign: from 10 to 0, a y of 7.5
    // gives -2.5 / -10 = 0.25. Beyond the ends the clamp holds the end colours.
    return Color::Lerp(from, to, std::clamp((v - start) / (end - start), 0.0f, 1.0f));
}

void ShapeBuilder::Begin(DrawList& list, const SortKey& key, const PointMap& map, float alpha) {
    list_ = &list;
    key_ = key;
    map_ = &map;
    alpha_ = alpha;
}

SDL_Color ShapeBuilder::Sdl(const Color& c) const { return c.WithAlpha(c.a * alpha_).ToSdl(); }

int ShapeBuilder::SegmentsFor(float localRadius, float arc) const {
    const float px = localRadius * map_->PixelsPerUnit();
    // Growing with the square root of the pixel radius keeps the gap between chord and true curve
    // at roughly a third of a pixel. A radius of 25 pixels gives 20 segments for a full circle;
    // the upper limit of 96 is reached at 576 pixels.
    const int full = std::clamp(static_cast<int>(std::ceil(std::sqrt(std::max(px, 0.0f)) * 4.0f)), 8, 96);
    // The arc takes its share of the full circle, so a quarter of 20 segments is 5. At least two
    // are kept so that a small corner still bends.
    return std::max(2, static_cast<int>(std::ceil(full * arc / (2 * kPi))));
}

void ShapeBuilder::PathRoundedRect(glm::vec2 min, glm::vec2 max, float radius) {
    path_.clear();
    // max must not be below min on either axis, because std::clamp needs an upper bound no smaller
    // than its lower one. FillRoundedRect checks this before calling.
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(max.x - min.x, max.y - min.y));
    if (radius <= 0) {
        path_.insert(path_.end(), {min, {max.x, min.y}, max, {min.x, max.y}});
        return;
    }
    const int seg = SegmentsFor(radius, kPi / 2);
    const glm::vec2 centres[4] = {{max.x - radius, min.y + radius},
                                  {max.x - radius, max.y - radius},
                                  {min.x + radius, max.y - radius},
                                  {min.x + radius, min.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const float a0 = -kPi / 2 + corner * kPi / 2; // counter-clockwise from the bottom-right
        // Both ends of the arc are included, so the straight sides appear by joining one corner's
        // last point to the next corner's first. Where the radius uses up a whole side these two
        // points coincide, and FillPath merges them.
        for (int i = 0; i <= seg; ++i) {
            const float a = a0 + (kPi / 2) * static_cast<float>(i) / static_cast<float>(seg);
            path_.push_back(centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
}

void ShapeBuilder::PathEllipse(glm::vec2 center, glm::vec2 radii) {
    path_.clear();
    const int seg = SegmentsFor(std::max(radii.x, radii.y), 2 * kPi);
    // Stops before the full turn, since the contour closes itself and a repeated first point would
    // add an empty edge.
    for (int i = 0; i < seg; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
        path_.push_back(center + glm::vec2(radii.x * std::cos(a), radii.y * std::sin(a)));
    }
}

void ShapeBuilder::FillPath(const Paint& paint) {
    screen_.clear();
    colors_.clear();
    for (const glm::vec2& p : path_) {
        const glm::vec2 s = map_->Map(p);
        // Points within a thousandth of a pixel of the last kept one are dropped, as an edge that
        // short has no reliable normal. The colour is skipped along with the point, which keeps
        // colors_ aligned with screen_.
        if (!screen_.empty() && glm::all(glm::lessThan(glm::abs(s - screen_.back()), glm::vec2(1e-3f)))) continue;
        screen_.push_back(s);
        colors_.push_back(Sdl(paint.At(p)));
    }
    // The loop above compares neighbours only, so the end of the contour is checked against its
    // start here.
    while (screen_.size() > 1 &&
           glm::all(glm::lessThan(glm::abs(screen_.front() - screen_.back()), glm::vec2(1e-3f)))) {
        screen_.pop_back();
        colors_.pop_back();
    }
    FillScreenContour();
}

void ShapeBuilder::FillScreenContour() {
    const size_t n = screen_.size();
    if (n < 3 || !list_) return;
    const float area = SignedArea(screen_);
    if (std::abs(area) < 1e-4f) return;
    // Multiplying by this sign lets the normals and turn tests below treat both windings alike,
    // including contours reversed by a map that flips y.
    const float winding = area > 0 ? 1.0f : -1.0f;
    list_->Use(key_, nullptr);

    // Outward normals with mitre length, for the fringe.
    normals_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 prev = screen_[(i + n - 1) % n], cur = screen_[i], next = screen_[(i + 1) % n];
        glm::vec2 e0 = cur - prev, e1 = next - cur;
        const float l0 = glm::length(e0), l1 = glm::length(e1);
        glm::vec2 n0 = l0 > 0 ? winding * glm::vec2(e0.y, -e0.x) / l0 : glm::vec2(0);
        glm::vec2 n1 = l1 > 0 ? winding * glm::vec2(e1.y, -e1.x) / l1 : glm::vec2(0);
        glm::vec2 m = n0 + n1;
        const float ml = glm::length(m);
        // The two normals cancel where the contour doubles back on itself; normalising their sum
        // would divide by nearly zero.
        if (ml < 1e-6f) {
            normals_[i] = n1;
            continue;
        }
        m /= ml;
        // Dividing by the cosine of the half angle moves both adjoining edges by the same
        // distance. At a right angle d is 0.707 and the normal grows to 1.41; the 0.3 floor limits
        // very sharp corners to about 3.3.
        const float d = std::max(glm::dot(m, n1), 0.3f);
        normals_[i] = m / d;
    }

    const uint32_t base = list_->vertexCount();
    // The opaque ring sits half a pixel inside the contour and the transparent one half a pixel
    // outside, so the fade is centred on the true edge and the shape does not look fatter.
    const float inset = antialias ? kFringe : 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 p = screen_[i] - normals_[i] * inset;
        list_->AddVertex(p.x, p.y, colors_[i]);
    }
    if (antialias) {
        for (size_t i = 0; i < n; ++i) {
            const glm::vec2 p = screen_[i] + normals_[i] * kFringe;
            SDL_Color c = colors_[i];
            c.a = 0;
            list_->AddVertex(p.x, p.y, c);
        }
    }

    // Interior: a fan when convex, else ear clipping.
    bool convex = true;
    for (size_t i = 0; i < n && convex; ++i) {
        const glm::vec2 a = screen_[i], b = screen_[(i + 1) % n], c = screen_[(i + 2) % n];
        // The small tolerance lets nearly straight runs, bent slightly inward by rounding, still
        // count as convex.
        if (Cross(b - a, c - b) * winding < -1e-3f) convex = false;
    }
    if (convex) {
        for (uint32_t i = 1; i + 1 < n; ++i) list_->AddTriangle(base, base + i, base + i + 1);
    } else {
        work_.resize(n);
        for (uint32_t i = 0; i < n; ++i) work_[i] = i;
        // work_ lists the contour points not yet cut off. Each pass removes one ear, a convex
        // corner with no other remaining point in its triangle, and then restarts because the
        // erase makes m and i stale.
        while (work_.size() > 3) {
            const size_t m = work_.size();
            bool clipped = false;
            for (size_t i = 0; i < m; ++i) {
                const uint32_t ia = work_[(i + m - 1) % m], ib = work_[i], ic = work_[(i + 1) % m];
                const glm::vec2 a = screen_[ia], b = screen_[ib], c = screen_[ic];
                if (Cross(b - a, c - b) * winding <= 0) continue; // reflex or flat
                bool empty = true;
                for (size_t k = 0; k < m && empty; ++k) {
                    const uint32_t ik = work_[k];
                    if (ik == ia || ik == ib || ik == ic) continue;
                    if (InTriangle(screen_[ik], a, b, c)) empty = false;
                }
                if (!empty) continue;
                list_->AddTriangle(base + ia, base + ib, base + ic);
                work_.erase(work_.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (!clipped) break; // degenerate input: fan the rest rather than loop
        }
        // Also emits the last triangle of a normal run, which leaves exactly three points.
        for (size_t i = 1; i + 1 < work_.size(); ++i)
            list_->AddTriangle(base + work_[0], base + work_[i], base + work_[i + 1]);
    }
    if (antialias) {
        // The outer ring follows the n inner vertices, so outer + i is the faded partner of base +
        // i. Each edge, the closing one included, becomes a quad of two triangles.
        const uint32_t outer = base + static_cast<uint32_t>(n);
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t j = (i + 1) % n;
            list_->AddTriangle(base + i, base + j, outer + j);
            list_->AddTriangle(base + i, outer + j, outer + i);
        }
    }
}

void ShapeBuilder::FillRect(glm::vec2 min, glm::vec2 max, const Paint& paint) {
    path_.clear();
    path_.insert(path_.end(), {min, {max.x, min.y}, max, {min.x, max.y}});
    FillPath(paint);
}

void ShapeBuilder::FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Paint& paint) {
    if (max.x <= min.x || max.y <= min.y) return;
    PathRoundedRect(min, max, radius);
    FillPath(paint);
}

void ShapeBuilder::OutlinedRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Paint& fill,
                                       const Color& outline, float outlineWidth) {
    if (outlineWidth <= 0) {
        FillRoundedRect(min, max, radius, fill);
        return;
    }
    FillRoundedRect(min, max, radius, Paint::Solid(outline));
    const glm::vec2 w(outlineWidth);
    // Taking the width off the radius keeps both corner arcs concentric: radius 10 with width 3
    // leaves 7. If the border uses up the whole rectangle, this call returns early and only the
    // outline colour remains.
    FillRoundedRect(min + w, max - w, std::max(radius - outlineWidth, 0.0f), fill);
}

void ShapeBuilder::FillEllipse(glm::vec2 center, glm::vec2 radii, const Paint& paint) {
    if (radii.x <= 0 || radii.y <= 0) return;
    PathEllipse(center, radii);
    FillPath(paint);
}

void ShapeBuilder::StrokeEllipse(glm::vec2 center, glm::vec2 radii, float thickness, const Color& color) {
    PathEllipse(center, radii);
    // Passing path_ as a span works because StrokePolyline writes only to screen_ and normals_.
    StrokePolyline(path_, thickness, color, true);
}

void ShapeBuilder::FillPolygon(std::span<const glm::vec2> points, const Paint& paint) {
    // A caller may have built its points in path() itself, and a vector must not be assigned from
    // its own elements. Such a span is taken to be the whole path.
    if (points.data() != path_.data()) path_.assign(points.begin(), points.end());
    FillPath(paint);
}

void ShapeBuilder::StrokePolyline(std::span<const glm::vec2> points, float width, const Color& color, bool closed) {
    const size_t n = points.size();
    if (n < 2 || !list_ || width <= 0) return;
    screen_.clear();
    for (const glm::vec2& p : points) screen_.push_back(map_->Map(p));
    const float half = 0.5f * width * map_->PixelsPerUnit();
    // With a half width of 6 pixels the solid core reaches 5.5 and the fade ends at 6.5. Below one
    // pixel in total the core shrinks to zero, leaving a line that fades out over one pixel on
    // each side.
    const float core = antialias ? std::max(half - kFringe, 0.0f) : half;
    normals_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        glm::vec2 n0(0), n1(0);
        if (hasPrev) {
            const glm::vec2 e = screen_[i] - screen_[(i + n - 1) % n];
            if (glm::length(e) > 0) n0 = glm::normalize(glm::vec2(e.y, -e.x));
        }
        if (hasNext) {
            const glm::vec2 e = screen_[(i + 1) % n] - screen_[i];
            if (glm::length(e) > 0) n1 = glm::normalize(glm::vec2(e.y, -e.x));
        }
        // An open end has one edge only; using its normal twice cuts the line off square.
        if (!hasPrev) n0 = n1;
        if (!hasNext) n1 = n0;
        glm::vec2 m = n0 + n1;
        const float ml = glm::length(m);
        // The 0.5 floor limits a mitre to twice the half width, so sharp turns do not grow long
        // spikes.
        normals_[i] = ml < 1e-6f ? n1 : (m / ml) / std::max(glm::dot(m / ml, n1), 0.5f);
    }
    list_->Use(key_, nullptr);
    const SDL_Color c = Sdl(color);
    SDL_Color clear = c;
    clear.a = 0;
    // Per point: inner left, inner right, outer left, outer right.
    const uint32_t base = list_->vertexCount();
    // Four vertices are added per point even without antialiasing, because the index arithmetic
    // below relies on that stride.
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 p = screen_[i], d = normals_[i];
        list_->AddVertex(p.x + d.x * core, p.y + d.y * core, c);
        list_->AddVertex(p.x - d.x * core, p.y - d.y * core, c);
        const float o = core + 2 * kFringe;
        list_->AddVertex(p.x + d.x * o, p.y + d.y * o, clear);
        list_->AddVertex(p.x - d.x * o, p.y - d.y * o, clear);
    }
    const size_t segments = closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        const uint32_t a = base + static_cast<uint32_t>(4 * s), b = base + static_cast<uint32_t>(4 * ((s + 1) % n));
        list_->AddTriangle(a, b, b + 1);
        list_->AddTriangle(a, b + 1, a + 1);
        if (antialias) {
            list_->AddTriangle(a + 2, b + 2, b);
            list_->AddTriangle(a + 2, b, a);
            list_->AddTriangle(a + 1, b + 1, b + 3);
            list_->AddTriangle(a + 1, b + 3, a + 3);
        }
    }
}

void ShapeBuilder::TexturedRect(const Bitmap& texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                                const Color& tint) {
    const glm::vec2 pts[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    // Local y is up and image rows go down: the bottom edge takes uvMax.y.
    const glm::vec2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    TexturedPolygon(texture, pts, uvs, tint);
}

void ShapeBuilder::TexturedPolygon(const Bitmap& texture, std::span<const glm::vec2> points,
                                   std::span<const glm::vec2> uvs, const Color& tint) {
    if (!list_ || points.size() < 3 || uvs.size() < points.size() || !texture.valid()) return;
    list_->Use(key_, &texture);
    const SDL_Color c = Sdl(tint);
    const uint32_t base = list_->vertexCount();
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 s = map_->Map(points[i]);
        list_->AddVertex(s.x, s.y, c, uvs[i].x, uvs[i].y);
    }
    // A fan from the first point covers the polygon correctly only if it is convex. No fringe is
    // added on this path.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) list_->AddTriangle(base, base + i, base + i + 1);
}

} // namespace Engine
