#include "platform/render/Rasterizer.h"

#include "platform/render/RasterSpans.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Engine {

namespace {

constexpr int64_t kSub = int64_t(1) << Rasterizer::kSubpixelBits;
constexpr int64_t kHalf = kSub / 2;
// Edge products of snapped positions stay within 64 bits up to this many pixels from the
// origin; a triangle reaching further is cut to kGuard first (far off any screen).
constexpr double kMaxCoord = 1 << 19;
constexpr double kGuard = 1 << 18;
// Stretched rectangles of at least this many pixels on screen are worth keeping filtered.
constexpr int64_t kMinResampled = 64 * 64;

int64_t FloorDiv(int64_t a, int64_t b) { // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }
int64_t Snap(double v) { return std::llround(v * static_cast<double>(kSub)); }
// The first pixel whose centre is at or after the snapped coordinate `s`.
int64_t FirstCentreFrom(int64_t s) { return CeilDiv(s - kHalf, kSub); }
// The last pixel whose centre is at or before `s`.
int64_t LastCentreTo(int64_t s) { return FloorDiv(s - kHalf, kSub); }
// floor(n / m) and ceil(n / m), m > 0, of a numerator n that grows by `step` from one row to the
// next: a quotient and remainder carried along instead of a division per row.
struct SteppedQuotient {
    int64_t q = 0, r = 0, m = 1, stepQ = 0, stepR = 0;
    void Start(int64_t n, int64_t divisor, int64_t step) {
        m = divisor;
        q = FloorDiv(n, m);
        r = n - q * m;
        stepQ = FloorDiv(step, m);
        stepR = step - stepQ * m;
    }
    void Next() {
        q += stepQ;
        r += stepR;
        if (r >= m) r -= m, ++q;
    }
    int64_t Floor() const { return q; }
    int64_t Ceil() const { return q + (r != 0); }
};

int ClampToInt(int64_t v, int lo, int hi) { return static_cast<int>(std::clamp<int64_t>(v, lo, hi)); }

bool Finite(const SDL_Vertex& v, bool textured) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
           (!textured || (std::isfinite(v.tex_coord.x) && std::isfinite(v.tex_coord.y)));
}
bool SameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

} // namespace

struct Rasterizer::Corner {
    double x = 0, y = 0;
    float c[4] = {0, 0, 0, 0};
    double u = 0, v = 0;

    static Corner From(const SDL_Vertex& s) {
        return {s.position.x,
                s.position.y,
                {float(s.color.r), float(s.color.g), float(s.color.b), float(s.color.a)},
                s.tex_coord.x,
                s.tex_coord.y};
    }
    static Corner Lerp(const Corner& p, const Corner& q, double t) {
        Corner r;
        r.x = p.x + (q.x - p.x) * t;
        r.y = p.y + (q.y - p.y) * t;
        for (int k = 0; k < 4; ++k) r.c[k] = static_cast<float>(p.c[k] + (q.c[k] - p.c[k]) * t);
        r.u = p.u + (q.u - p.u) * t;
        r.v = p.v + (q.v - p.v) * t;
        return r;
    }
};

void Rasterizer::SetTarget(uint32_t* pixels, int width, int height, int stride) {
    pixels_ = pixels;
    width_ = pixels ? std::max(width, 0) : 0;
    height_ = pixels ? std::max(height, 0) : 0;
    stride_ = stride;
    rowFirst_ = 0;
    rowLast_ = height_;
    SetClip(nullptr);
}

void Rasterizer::SetClip(const SDL_Rect* clip) {
    asked_ = {0, 0, width_, height_};
    if (clip) {
        asked_.x0 = std::clamp(clip->x, 0, width_);
        asked_.y0 = std::clamp(clip->y, 0, height_);
        asked_.x1 = ClampToInt(int64_t(clip->x) + std::max(clip->w, 0), asked_.x0, width_);
        asked_.y1 = ClampToInt(int64_t(clip->y) + std::max(clip->h, 0), asked_.y0, height_);
    }
    UpdateClip();
}

void Rasterizer::SetRows(int first, int last) {
    rowFirst_ = std::clamp(first, 0, height_);
    rowLast_ = std::clamp(last, rowFirst_, height_);
    UpdateClip();
}

void Rasterizer::UpdateClip() {
    clip_ = asked_;
    clip_.y0 = std::max(clip_.y0, rowFirst_);
    clip_.y1 = std::max(std::min(clip_.y1, rowLast_), clip_.y0);
}

void Rasterizer::Clear(SDL_Color colour) {
    const uint32_t packed = RasterSpans::Pack(colour);
    for (int y = rowFirst_; y < rowLast_; ++y) std::fill_n(Row(y), width_, packed);
}

void Rasterizer::DrawIndexed(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                             const RasterTexture* texture) {
    const size_t count = indices.size() - indices.size() % 3;
    for (size_t t = 0; t < count;) {
        const Step step = StepAt(vertices, indices.first(count), t, texture);
        t += static_cast<size_t>(step.count);
        const SDL_Vertex* const* k = step.corners;
        if (step.rect)
            DrawRect(k[0]->position.x, k[0]->position.y, k[1]->position.x, k[1]->position.y, k[0]->color, texture,
                     k[0]->tex_coord.x, k[0]->tex_coord.y, k[1]->tex_coord.x, k[1]->tex_coord.y);
        else if (k[0])
            DrawTriangle(*k[0], *k[1], *k[2], texture);
    }
}

Rasterizer::Box Rasterizer::Box::Intersect(const Box& o) const {
    Box r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    r.x1 = std::max(r.x1, r.x0);
    r.y1 = std::max(r.y1, r.y0);
    return r;
}

// Two triangles that share a diagonal of an axis-aligned rectangle, in one colour, with texture
// coordinates that follow the axes: drawn as the rectangle.
Rasterizer::Step Rasterizer::StepAt(std::span<const SDL_Vertex> vertices, std::span<const int> indices, size_t first,
                                    const RasterTexture* texture) {
    const auto valid = [&](size_t from) {
        for (size_t k = from; k < from + 3; ++k)
            if (indices[k] < 0 || static_cast<size_t>(indices[k]) >= vertices.size()) return false;
        return true;
    };
    Step triangle;
    if (valid(first))
        for (int k = 0; k < 3; ++k) triangle.corners[k] = &vertices[indices[first + k]];
    if (first + 6 > indices.size() || !triangle.corners[0] || !valid(first + 3)) return triangle;
    const int* six = indices.data() + first;
    // The first triangle's corners also in the second (the diagonal), and one of its own;
    // then the second's own corner.
    int shared[2], own[2], sharedCount = 0, ownCount = 0;
    for (int i = 0; i < 3; ++i) {
        const bool inSecond = six[3] == six[i] || six[4] == six[i] || six[5] == six[i];
        int& count = inSecond ? sharedCount : ownCount;
        if (count == (inSecond ? 2 : 1)) return triangle;
        (inSecond ? shared : own)[count++] = six[i];
    }
    if (sharedCount != 2) return triangle;
    for (int i = 3; i < 6; ++i) {
        if (six[i] == shared[0] || six[i] == shared[1]) continue;
        if (ownCount == 2) return triangle;
        own[ownCount++] = six[i];
    }
    if (ownCount != 2 || shared[0] == shared[1]) return triangle;
    const SDL_Vertex& p = vertices[shared[0]];
    const SDL_Vertex& q = vertices[shared[1]];
    const SDL_Vertex& m = vertices[own[0]];
    const SDL_Vertex& n = vertices[own[1]];
    if (p.position.x == q.position.x || p.position.y == q.position.y) return triangle; // not a diagonal
    // The other two corners: (p.x, q.y) and (q.x, p.y), in either order.
    const auto cornerOf = [&](const SDL_Vertex& o, const SDL_Vertex& xFrom, const SDL_Vertex& yFrom) {
        return o.position.x == xFrom.position.x && o.position.y == yFrom.position.y &&
               (!texture || (o.tex_coord.x == xFrom.tex_coord.x && o.tex_coord.y == yFrom.tex_coord.y));
    };
    const bool ordered = cornerOf(m, p, q) && cornerOf(n, q, p);
    const bool swapped = cornerOf(m, q, p) && cornerOf(n, p, q);
    if (!ordered && !swapped) return triangle;
    if (!SameColour(p.color, q.color) || !SameColour(p.color, m.color) || !SameColour(p.color, n.color))
        return triangle;
    Step rect;
    rect.count = 6;
    rect.rect = true;
    rect.corners[0] = &p;
    rect.corners[1] = &q;
    return rect;
}

Rasterizer::Box Rasterizer::Reach(const Step& step, const Box& clip) {
    if (!step.corners[0]) return {};
    const int corners = step.rect ? 2 : 3;
    double minX = kMaxCoord, minY = kMaxCoord, maxX = -kMaxCoord, maxY = -kMaxCoord;
    for (int k = 0; k < corners; ++k) {
        const SDL_FPoint& v = step.corners[k]->position;
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {}; // drawn as nothing
        minX = std::min<double>(minX, v.x);
        minY = std::min<double>(minY, v.y);
        maxX = std::max<double>(maxX, v.x);
        maxY = std::max<double>(maxY, v.y);
    }
    // Fill's rows and columns, FirstCentreFrom(Snap(v)) to LastCentreTo(Snap(v)) + 1, lie within
    // these without rounding to the snap (at most a pixel more); what is cut to the guard box too.
    const auto first = [](double v) { return static_cast<int64_t>(std::floor(std::max(v, -kMaxCoord) - 0.5)); };
    const auto end = [](double v) { return static_cast<int64_t>(std::floor(std::min(v, kMaxCoord) + 0.5)) + 1; };
    const Box box{ClampToInt(first(minX), clip.x0, clip.x1), ClampToInt(first(minY), clip.y0, clip.y1),
                  ClampToInt(end(maxX), clip.x0, clip.x1), ClampToInt(end(maxY), clip.y0, clip.y1)};
    return box.Intersect(clip);
}

Rasterizer::Box Rasterizer::Hides(const Step& step, const RasterTexture* texture, const Box& clip) {
    if (!step.rect) return {};
    const SDL_Vertex& p = *step.corners[0];
    const SDL_Vertex& q = *step.corners[1];
    if (p.color.a != 255 || (texture && (!texture->opaque || texture->width <= 0 || texture->height <= 0))) return {};
    const float values[] = {p.position.x,  p.position.y,  q.position.x,  q.position.y,
                            p.tex_coord.x, p.tex_coord.y, q.tex_coord.x, q.tex_coord.y};
    for (size_t k = 0; k < (texture ? 8u : 4u); ++k)
        if (!std::isfinite(values[k])) return {}; // DrawRect draws nothing
    // DrawRect's coverage: left and top edges own the centres on them.
    const auto first = [](float v) { return FirstCentreFrom(Snap(std::clamp<double>(v, -kMaxCoord, kMaxCoord))); };
    const Box box{ClampToInt(first(std::min(p.position.x, q.position.x)), clip.x0, clip.x1),
                  ClampToInt(first(std::min(p.position.y, q.position.y)), clip.y0, clip.y1),
                  ClampToInt(first(std::max(p.position.x, q.position.x)), clip.x0, clip.x1),
                  ClampToInt(first(std::max(p.position.y, q.position.y)), clip.y0, clip.y1)};
    return box.Intersect(clip);
}

bool Rasterizer::FanHides(std::span<const SDL_Vertex> vertices, std::span<const int> fan, const Box& box) {
    if (fan.size() < 3 || box.Empty()) return false;
    // Most fans are small shapes: a polygon lies within its corners' bounds, so those must hold the box first.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const int index : fan) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) return false;
        const SDL_FPoint& v = vertices[index].position;
        minX = std::min(minX, v.x), minY = std::min(minY, v.y), maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
    }
    if (!(minX < box.x0 && minY < box.y0 && maxX > box.x1 && maxY > box.y1)) return false;
    struct Point {
        int64_t x, y;
    };
    const auto cross = [](Point o, Point p, Point q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    // Snapped as Fill snaps them; far corners would be cut to the guard box first: not taken.
    const auto point = [&](int index, Point& out) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) return false;
        const SDL_Vertex& v = vertices[index];
        if (v.color.a != 255 || !(std::abs(v.position.x) <= kMaxCoord) || !(std::abs(v.position.y) <= kMaxCoord))
            return false;
        out = {Snap(v.position.x), Snap(v.position.y)};
        return true;
    };
    Point apex{0, 0}, first{0, 0}, previous;
    if (!point(fan[0], apex) || !point(fan[1], first)) return false;
    previous = first;
    int64_t sign = 0;
    const size_t n = fan.size();
    for (size_t k = 2; k < n; ++k) {
        Point p{0, 0};
        if (!point(fan[k], p)) return false;
        const int64_t area = cross(apex, previous, p);
        if (area == 0) return false;
        if (sign == 0) sign = area > 0 ? 1 : -1;
        // One winding throughout, sweeping less than half a turn round the apex.
        if ((area > 0 ? 1 : -1) != sign || (k > 2 && cross(apex, first, p) * sign <= 0)) return false;
        previous = p;
    }
    // The polygon apex, fan[1], …, fan[n − 1] turns one way at every corner: convex. Then the
    // corner pixel centres of `box` strictly inside every side put all of its centres inside.
    const auto corner = [&](size_t k) {
        Point p{0, 0};
        point(fan[k % n], p);
        return p;
    };
    const Point centres[4] = {{int64_t(box.x0) * kSub + kHalf, int64_t(box.y0) * kSub + kHalf},
                              {int64_t(box.x1 - 1) * kSub + kHalf, int64_t(box.y0) * kSub + kHalf},
                              {int64_t(box.x0) * kSub + kHalf, int64_t(box.y1 - 1) * kSub + kHalf},
                              {int64_t(box.x1 - 1) * kSub + kHalf, int64_t(box.y1 - 1) * kSub + kHalf}};
    for (size_t k = 0; k < n; ++k) {
        const Point p = corner(k), q = corner(k + 1);
        if (cross(p, q, corner(k + 2)) * sign < 0) return false;
        for (const Point& c : centres)
            if (cross(p, q, c) * sign <= 0) return false;
    }
    return true;
}

void Rasterizer::DrawTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                              const RasterTexture* texture) {
    if (!pixels_ || clip_.x0 >= clip_.x1 || clip_.y0 >= clip_.y1) return;
    if (texture && (texture->width <= 0 || texture->height <= 0)) return;
    const bool textured = texture != nullptr;
    if (!Finite(a, textured) || !Finite(b, textured) || !Finite(c, textured)) return;
    const bool flat = SameColour(a.color, b.color) && SameColour(a.color, c.color);
    const Corner corners[3] = {Corner::From(a), Corner::From(b), Corner::From(c)};
    CutAndFill(corners, flat, texture);
}

void Rasterizer::CutAndFill(const Corner (&corners)[3], bool flat, const RasterTexture* texture) {
    bool inside = true;
    for (const Corner& k : corners) inside = inside && std::abs(k.x) <= kMaxCoord && std::abs(k.y) <= kMaxCoord;
    if (inside) {
        Fill(corners[0], corners[1], corners[2], flat, texture);
        return;
    }
    // Cut the polygon by each side of the guard box in turn (at most one corner more per side).
    Corner polygon[2][8];
    int count = 3;
    std::copy(std::begin(corners), std::end(corners), polygon[0]);
    int from = 0;
    for (int side = 0; side < 4 && count > 0; ++side) {
        const auto distance = [side](const Corner& k) {
            switch (side) {
                case 0: return k.x + kGuard;
                case 1: return kGuard - k.x;
                case 2: return k.y + kGuard;
                default: return kGuard - k.y;
            }
        };
        const Corner* in = polygon[from];
        Corner* out = polygon[1 - from];
        int made = 0;
        for (int i = 0; i < count; ++i) {
            const Corner& p = in[i];
            const Corner& q = in[(i + 1) % count];
            const double dp = distance(p), dq = distance(q);
            if (dp >= 0) out[made++] = p;
            if ((dp >= 0) != (dq >= 0)) out[made++] = Corner::Lerp(p, q, dp / (dp - dq));
        }
        count = made;
        from = 1 - from;
    }
    for (int i = 1; i + 1 < count; ++i) Fill(polygon[from][0], polygon[from][i], polygon[from][i + 1], flat, texture);
}

void Rasterizer::Fill(Corner a, Corner b, Corner c, bool flat, const RasterTexture* texture) {
    int64_t X[3] = {Snap(a.x), Snap(b.x), Snap(c.x)};
    int64_t Y[3] = {Snap(a.y), Snap(b.y), Snap(c.y)};
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    if (area < 0) { // the other winding: the same triangle with two corners swapped
        std::swap(b, c);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }
    const int j0 = ClampToInt(FirstCentreFrom(std::min({Y[0], Y[1], Y[2]})), clip_.y0, clip_.y1);
    const int j1 = ClampToInt(LastCentreTo(std::max({Y[0], Y[1], Y[2]})) + 1, j0, clip_.y1);
    const int i0 = ClampToInt(FirstCentreFrom(std::min({X[0], X[1], X[2]})), clip_.x0, clip_.x1);
    const int i1 = ClampToInt(LastCentreTo(std::max({X[0], X[1], X[2]})) + 1, i0, clip_.x1);
    if (j0 >= j1 || i0 >= i1) return;

    // Edge k runs from corner k to corner k+1; inside, every edge function
    //   f(sx, sy) = dx (sy − py) − dy (sx − px)
    // is positive. A centre on an edge counts for top edges (horizontal, going right) and left
    // edges (going up): f ≥ bias with bias 0 for those, 1 for the others. On a row a rising edge
    // bounds the span on the left, a falling one on the right, each bound a quotient stepped
    // from row to row (see SteppedQuotient).
    const int64_t firstRow = int64_t(j0) * kSub + kHalf;
    struct Edge {
        int64_t dx, py, bias; // horizontal edges: test f per row
        int side;             // −1 left bound, +1 right bound, 0 horizontal
        SteppedQuotient bound;
    } edges[3];
    for (int k = 0; k < 3; ++k) {
        const int n = (k + 1) % 3;
        const int64_t dx = X[n] - X[k], dy = Y[n] - Y[k];
        const int64_t bias = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : 1;
        Edge& e = edges[k];
        e.dx = dx;
        e.py = Y[k];
        e.bias = bias;
        e.side = dy < 0 ? -1 : dy > 0 ? 1 : 0;
        const int64_t f = dx * (firstRow - Y[k]) + dy * X[k]; // f + dy sx on the first row
        if (dy < 0) // first column: the least i with f ≥ bias at sx = i kSub + kHalf
            e.bound.Start(bias - f - kHalf * -dy, -dy * kSub, -dx * kSub);
        else if (dy > 0) // last column
            e.bound.Start(f - bias - kHalf * dy, dy * kSub, dx * kSub);
    }

    // Attributes as planes over the snapped triangle, per pixel: value at (x, y) is
    // base + ddx (x − x0) + ddy (y − y0).
    const double s = 1.0 / static_cast<double>(kSub);
    const double x0 = X[0] * s, y0 = Y[0] * s;
    const double dx1 = X[1] * s - x0, dy1 = Y[1] * s - y0, dx2 = X[2] * s - x0, dy2 = Y[2] * s - y0;
    const double inverseArea = 1.0 / (dx1 * dy2 - dy1 * dx2);
    const auto gradient = [&](double v0, double v1, double v2, double& ddx, double& ddy) {
        ddx = ((v1 - v0) * dy2 - (v2 - v0) * dy1) * inverseArea;
        ddy = ((v2 - v0) * dx1 - (v1 - v0) * dx2) * inverseArea;
    };
    double colourDx[4] = {0, 0, 0, 0}, colourDy[4] = {0, 0, 0, 0};
    if (!flat)
        for (int k = 0; k < 4; ++k) gradient(a.c[k], b.c[k], c.c[k], colourDx[k], colourDy[k]);
    double uDx = 0, uDy = 0, vDx = 0, vDy = 0;
    const double tw = texture ? texture->width : 0, th = texture ? texture->height : 0;
    if (texture) {
        gradient(a.u * tw, b.u * tw, c.u * tw, uDx, uDy);
        gradient(a.v * th, b.v * th, c.v * th, vDx, vDy);
    }
    const SDL_Color flatColour{static_cast<Uint8>(a.c[0]), static_cast<Uint8>(a.c[1]), static_cast<Uint8>(a.c[2]),
                               static_cast<Uint8>(a.c[3])};
    RasterSpans::Gradient colour{{a.c[0], a.c[1], a.c[2], a.c[3]}, {0, 0, 0, 0}};
    if (!flat)
        for (int k = 0; k < 4; ++k) colour.step[k] = static_cast<float>(colourDx[k]);

    for (int j = j0; j < j1; ++j) {
        const int64_t sy = int64_t(j) * kSub + kHalf;
        int64_t lo = i0, hi = i1 - 1; // inclusive
        for (Edge& e : edges) {
            if (e.side < 0) {
                lo = std::max(lo, e.bound.Ceil());
                e.bound.Next();
            } else if (e.side > 0) {
                hi = std::min(hi, e.bound.Floor());
                e.bound.Next();
            } else if (e.dx * (sy - e.py) < e.bias) {
                hi = lo - 1;
            }
        }
        if (lo > hi) continue;
        const int first = static_cast<int>(lo);
        const int n = static_cast<int>(hi - lo + 1);
        uint32_t* row = Row(j) + first;
        const double ox = first + 0.5 - x0, oy = j + 0.5 - y0;
        if (!flat)
            for (int k = 0; k < 4; ++k)
                colour.start[k] = static_cast<float>(a.c[k] + colourDx[k] * ox + colourDy[k] * oy);
        if (texture) {
            RasterSpans::TexturedNearest(row, n, *texture, a.u * tw + uDx * ox + uDy * oy,
                                         a.v * th + vDx * ox + vDy * oy, uDx, vDx, colour);
        } else if (flat) {
            RasterSpans::Flat(row, n, flatColour);
        } else {
            RasterSpans::Shaded(row, n, colour);
        }
    }
}

void Rasterizer::DrawRect(float x0, float y0, float x1, float y1, SDL_Color colour, const RasterTexture* texture,
                          float u0, float v0, float u1, float v1) {
    if (!pixels_ || clip_.x0 >= clip_.x1 || clip_.y0 >= clip_.y1) return;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    if (texture && (texture->width <= 0 || texture->height <= 0 || !std::isfinite(u0) || !std::isfinite(v0) ||
                    !std::isfinite(u1) || !std::isfinite(v1)))
        return;
    if (colour.a == 0) return;
    if (x0 > x1) std::swap(x0, x1), std::swap(u0, u1);
    if (y0 > y1) std::swap(y0, y1), std::swap(v0, v1);
    // Beyond the guard box a rectangle's edges are off screen anyway.
    const int64_t X0 = Snap(std::clamp<double>(x0, -kMaxCoord, kMaxCoord));
    const int64_t X1 = Snap(std::clamp<double>(x1, -kMaxCoord, kMaxCoord));
    const int64_t Y0 = Snap(std::clamp<double>(y0, -kMaxCoord, kMaxCoord));
    const int64_t Y1 = Snap(std::clamp<double>(y1, -kMaxCoord, kMaxCoord));
    // Left and top edges own the centres on them, right and bottom ones do not: as the triangles.
    const int i0 = ClampToInt(FirstCentreFrom(X0), clip_.x0, clip_.x1);
    const int i1 = ClampToInt(FirstCentreFrom(X1), i0, clip_.x1);
    const int j0 = ClampToInt(FirstCentreFrom(Y0), clip_.y0, clip_.y1);
    const int j1 = ClampToInt(FirstCentreFrom(Y1), j0, clip_.y1);
    if (i0 >= i1 || j0 >= j1) return;
    const int n = i1 - i0;
    if (!texture) {
        for (int j = j0; j < j1; ++j) RasterSpans::Flat(Row(j) + i0, n, colour);
        return;
    }

    const double s = 1.0 / static_cast<double>(kSub);
    const double left = X0 * s, top = Y0 * s, width = (X1 - X0) * s, height = (Y1 - Y0) * s;
    const int tw = texture->width, th = texture->height;
    // Texel coordinate (texels, continuous) at the centre of pixel column / row i.
    const double uScale = (double(u1) - u0) * tw / width, vScale = (double(v1) - v0) * th / height;
    const auto uAt = [&](int i) { return u0 * double(tw) + (i + 0.5 - left) * uScale; };
    const auto vAt = [&](int j) { return v0 * double(th) + (j + 0.5 - top) * vScale; };
    // Samples stay inside the texture rectangle, as a copy of that rectangle would.
    const auto range = [](double a, double b, int size, int& lo, int& hi) {
        lo = std::clamp(static_cast<int>(std::floor(std::min(a, b) * size)), 0, size - 1);
        hi = std::clamp(static_cast<int>(std::ceil(std::max(a, b) * size)) - 1, lo, size - 1);
    };
    int uLo, uHi, vLo, vHi;
    range(u0, u1, tw, uLo, uHi);
    range(v0, v1, th, vLo, vHi);
    const bool ownSize =
        std::abs(std::abs(uScale) - 1) * width < 1.0 / 64 && std::abs(std::abs(vScale) - 1) * height < 1.0 / 64;

    const auto columnsFor = [this](int count) {
        if (columnFirst_.size() < static_cast<size_t>(count)) {
            columnFirst_.resize(count);
            columnSecond_.resize(count);
            columnWeight_.resize(count);
        }
        return RasterSpans::ColumnSamples{columnFirst_.data(), columnSecond_.data(), columnWeight_.data()};
    };
    if (ownSize) {
        const RasterSpans::ColumnSamples columns = columnsFor(n);
        bool straight = texture->runs.Describes(tw, th); // texel columns one after another: a copy of runs
        for (int i = 0; i < n; ++i) {
            columnFirst_[i] = std::clamp(static_cast<int>(std::floor(uAt(i0 + i))), uLo, uHi);
            straight = straight && columnFirst_[i] == columnFirst_[0] + i;
        }
        for (int j = j0; j < j1; ++j) {
            const int ty = std::clamp(static_cast<int>(std::floor(vAt(j))), vLo, vHi);
            if (straight)
                RasterSpans::CopyRuns(Row(j) + i0, n, texture->Row(ty), columnFirst_[0], texture->runs.Row(ty), colour);
            else
                RasterSpans::RectRowNearest(Row(j) + i0, n, texture->Row(ty), columns, colour);
        }
        return;
    }

    // Bilinear: texel pairs and weights per column, once for the rectangle, then rows.
    const auto split = [](double t, int lo, int hi, int& first, int& second, int& weight) {
        const double f = std::floor(t);
        weight = static_cast<int>(std::lround((t - f) * 256));
        first = std::clamp(static_cast<int>(f), lo, hi);
        second = std::clamp(static_cast<int>(f) + 1, lo, hi);
    };
    // Columns firstColumn.. of the screen, count of them.
    const auto prepareColumns = [&](int64_t firstColumn, int count) {
        const RasterSpans::ColumnSamples columns = columnsFor(count);
        for (int i = 0; i < count; ++i)
            split(uAt(static_cast<int>(firstColumn + i)) - 0.5, uLo, uHi, columnFirst_[i], columnSecond_[i],
                  columnWeight_[i]);
        return columns;
    };
    // Rows of the rectangle share texel rows (two rows each, most rows of an enlarged picture
    // the two of the row before): each texel row is filtered across once, into one of two slots.
    acrossRow_[0] = acrossRow_[1] = -1;
    const auto filter = [&](uint32_t* out, const RasterSpans::ColumnSamples& columns, int count, int64_t j) {
        int upper, lower, weight;
        split(vAt(static_cast<int>(j)) - 0.5, vLo, vHi, upper, lower, weight);
        const auto slotFor = [&](int texelRow, int keep) {
            for (int k = 0; k < 2; ++k)
                if (acrossRow_[k] == texelRow) return k;
            const int k = keep == 0 ? 1 : 0;
            if (across_[k].size() < static_cast<size_t>(count)) across_[k].resize(static_cast<size_t>(count));
            RasterSpans::FilterAcross(across_[k].data(), count, texture->Row(texelRow), columns);
            acrossRow_[k] = texelRow;
            return k;
        };
        const int u = slotFor(upper, acrossRow_[0] == lower ? 0 : acrossRow_[1] == lower ? 1 : -1);
        const int l = slotFor(lower, u);
        RasterSpans::MixRows(out, count, across_[u].data(), across_[l].data(), weight);
    };

    // A large picture drawn the same way again is filtered once, as far as these rows (SetRows)
    // show it, and then copied.
    const int64_t fi0 = FirstCentreFrom(X0), fj0 = FirstCentreFrom(Y0);
    const int64_t fullWidth = FirstCentreFrom(X1) - fi0;
    const int64_t keptFirst = std::max<int64_t>(fj0, rowFirst_),
                  keptLast = std::min<int64_t>(FirstCentreFrom(Y1), rowLast_);
    RasterResampleCache::Image* image = nullptr;
    bool fill = false;
    if (int64_t(n) * (j1 - j0) >= kMinResampled &&
        fullWidth * (keptLast - keptFirst) <= int64_t(RasterResampleCache::kBudget)) {
        ResampleKey key;
        key.serial = texture->serial;
        key.width = X1 - X0;
        key.height = Y1 - Y0;
        key.phaseX = fi0 * kSub - X0;
        key.phaseY = fj0 * kSub - Y0;
        key.rowsFrom = keptFirst - fj0;
        key.rowsTo = keptLast - fj0;
        const float corners[4] = {u0, v0, u1, v1};
        std::memcpy(key.uv, corners, sizeof corners);
        image = resampled_.Find(key, static_cast<int>(fullWidth), static_cast<int>(keptLast - keptFirst), fill);
    }
    if (image) {
        if (fill) {
            const RasterSpans::ColumnSamples columns = prepareColumns(fi0, image->width);
            for (int r = 0; r < image->height; ++r)
                filter(image->texels.data() + static_cast<size_t>(r) * image->width, columns, image->width,
                       keptFirst + r);
            image->runs.Build(image->texels.data(), image->width, image->height, image->width);
            image->filled = true;
        }
        for (int j = j0; j < j1; ++j) {
            const int r = j - static_cast<int>(keptFirst);
            RasterSpans::CopyRuns(Row(j) + i0, n, image->texels.data() + static_cast<size_t>(r) * image->width,
                                  static_cast<int>(i0 - fi0), image->runs.Row(r), colour);
        }
        return;
    }
    const RasterSpans::ColumnSamples columns = prepareColumns(i0, n);
    if (filtered_.size() < static_cast<size_t>(n)) filtered_.resize(n);
    for (int j = j0; j < j1; ++j) {
        filter(filtered_.data(), columns, n, j);
        RasterSpans::CopyRow(Row(j) + i0, n, filtered_.data(), colour);
    }
}

} // namespace Engine
