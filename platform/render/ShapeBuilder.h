#pragma once
// ShapeBuilder: tessellates vector shapes into a DrawList. Shapes are described in a local 2D
// space (y up) and placed on screen by a PointMap; outlines and curve detail are chosen for
// the size the shape has on screen, and edges get a one-pixel antialiasing fringe.
// The builder keeps scratch buffers between shapes and frames, so steady-state use does not
// allocate. One builder per thread of work (main thread only in practice).

#include "platform/render/Bitmap.h"
#include "platform/render/Color.h"
#include "platform/render/DrawList.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace Engine {

// Local 2D → screen pixels.
class PointMap {
public:
    virtual ~PointMap() = default;
    virtual glm::vec2 Map(glm::vec2 local) const = 0;
    // Approximate pixels per local unit, for curve detail and stroke widths.
    virtual float PixelsPerUnit() const = 0;
};

// pixel = origin + x * axisX + y * axisY (UI rectangles, upright billboards, orthographic ground).
class AffineMap final : public PointMap {
public:
    AffineMap() = default;
    AffineMap(glm::vec2 origin, glm::vec2 axisX, glm::vec2 axisY) : origin_(origin), ax_(axisX), ay_(axisY) {}
    glm::vec2 Map(glm::vec2 p) const override { return origin_ + p.x * ax_ + p.y * ay_; }
    // The local point mapped to `pixel`; the origin for a degenerate (zero-area) map.
    glm::vec2 Unmap(glm::vec2 pixel) const;
    float PixelsPerUnit() const override;
    // This map applied after `inner` (inner's output is this map's input).
    AffineMap Then(const AffineMap& inner) const {
        return {Map(inner.origin_), ax_ * inner.ax_.x + ay_ * inner.ax_.y, ax_ * inner.ay_.x + ay_ * inner.ay_.y};
    }
    glm::vec2 origin() const { return origin_; }
    glm::vec2 axisX() const { return ax_; }
    glm::vec2 axisY() const { return ay_; }

private:
    glm::vec2 origin_{0.0f}, ax_{1, 0}, ay_{0, 1};
};

// A solid colour or a linear gradient along local x or y.
struct Paint {
    enum class Gradient { None, Vertical, Horizontal };
    Color from; // the solid colour, or the colour at `start`
    Color to;   // the colour at `end`
    Gradient gradient = Gradient::None;
    float start = 0, end = 1; // local coordinates along the gradient axis

    static Paint Solid(const Color& c) { return Paint{c, c, Gradient::None, 0, 1}; }
    // `top` at local y = yTop, `bottom` at yBottom.
    static Paint Vertical(const Color& top, const Color& bottom, float yTop, float yBottom) {
        return Paint{top, bottom, Gradient::Vertical, yTop, yBottom};
    }
    static Paint Horizontal(const Color& left, const Color& right, float xLeft, float xRight) {
        return Paint{left, right, Gradient::Horizontal, xLeft, xRight};
    }
    Color At(glm::vec2 p) const;
};

class ShapeBuilder {
public:
    // Subsequent shapes go into `list` with `key`, placed by `map` (which must outlive the
    // shapes), their alpha multiplied by `alpha`.
    void Begin(DrawList& list, const SortKey& key, const PointMap& map, float alpha = 1);
    void SetMap(const PointMap& map) { map_ = &map; }
    void SetKey(const SortKey& key) { key_ = key; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    float alpha() const { return alpha_; }
    bool antialias = true;

    void FillRect(glm::vec2 min, glm::vec2 max, const Paint& paint);
    // radius is clamped to half the shorter side.
    void FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Paint& paint);
    // A rounded rectangle with a border `outlineWidth` thick inside its edge.
    void OutlinedRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Paint& fill, const Color& outline,
                             float outlineWidth);
    void FillEllipse(glm::vec2 center, glm::vec2 radii, const Paint& paint);
    // A ring between two ellipses; `thickness` in local units.
    void StrokeEllipse(glm::vec2 center, glm::vec2 radii, float thickness, const Color& color);
    // A simple polygon (no self-crossing), either winding, convex or not.
    void FillPolygon(std::span<const glm::vec2> points, const Paint& paint);
    // A line of `width` local units through the points, with mitred joins.
    void StrokePolyline(std::span<const glm::vec2> points, float width, const Color& color, bool closed = false);
    // A textured rectangle: uvMin/uvMax in 0-1 of the bitmap, v down (image rows).
    void TexturedRect(const Bitmap& texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                      const Color& tint);
    // A textured convex polygon with one uv per point.
    void TexturedPolygon(const Bitmap& texture, std::span<const glm::vec2> points, std::span<const glm::vec2> uvs,
                         const Color& tint);

    // Building blocks for custom shapes: the path in local space, then FillPath.
    std::vector<glm::vec2>& path() { return path_; }
    void PathRoundedRect(glm::vec2 min, glm::vec2 max, float radius);
    void PathEllipse(glm::vec2 center, glm::vec2 radii);
    void FillPath(const Paint& paint);

private:
    int SegmentsFor(float localRadius, float arc) const;
    SDL_Color Sdl(const Color& c) const;
    void FillScreenContour(); // screen_ + colors_ → triangles, with fringe

    DrawList* list_ = nullptr;
    const PointMap* map_ = nullptr;
    SortKey key_;
    float alpha_ = 1;
    std::vector<glm::vec2> path_, screen_, normals_;
    std::vector<SDL_Color> colors_;
    std::vector<uint32_t> work_, ids_;
};

} // namespace Engine
