/*
 * Draws a ShapeStyle into a rectangle as layers, back to front: drop copy, outline, then fill. The
 * outline is no stroke but the full shape in the outline colour, with a smaller fill painted over
 * it. Polylines take a separate route with strokes only. DrawnBounds has to cover whatever
 * DrawShape emits, so a change to one usually needs the other.
 */
#include "platform/render/ShapeStyle.h"

#include <algorithm>

namespace Engine {
namespace {

void Outline(ShapeBuilder& b, const ShapeStyle& s, glm::vec2 min, glm::vec2 max, const Paint& paint, float radius) {
    auto& path = b.path();
    switch (s.shape) {
        case ShapeKind::Rect: b.FillRect(min, max, paint); break;
        case ShapeKind::RoundedRect: b.FillRoundedRect(min, max, radius, paint); break;
        case ShapeKind::Ellipse: b.FillEllipse(0.5f * (min + max), 0.5f * (max - min), paint); break;
        case ShapeKind::Polygon:
            path.clear();
            // Maps 0-1 points onto the rectangle: x = 0.25 between 10 and 50 lands at 20.
            for (const glm::vec2& p : s.points) path.push_back(min + p * (max - min));
            b.FillPath(paint);
            break;
        case ShapeKind::Polyline: break;
    }
}

} // namespace

void ShapeStyle::DrawnBounds(glm::vec2 min, glm::vec2 max, glm::vec2& outMin, glm::vec2& outMax) const {
    glm::vec2 lo = min, hi = max;
    if ((shape == ShapeKind::Polygon || shape == ShapeKind::Polyline) && !points.empty()) {
        // The box starts from the first point, not the rectangle, since points may lie outside 0-1
        // or fill only part of it.
        lo = hi = min + points.front() * (max - min);
        for (const glm::vec2& p : points) {
            lo = glm::min(lo, min + p * (max - min));
            hi = glm::max(hi, min + p * (max - min));
        }
    }
    if (shape == ShapeKind::Polyline) {
        lo -= glm::vec2(lineWidth); // mitred joins reach past half the width
        hi += glm::vec2(lineWidth);
    }
    outMin = glm::min(lo, lo + dropOffset);
    outMax = glm::max(hi, hi + dropOffset);
}

void ShapeStyle::DrawShape(ShapeBuilder& b, glm::vec2 min, glm::vec2 max, float fill) const {
    if (max.x <= min.x || max.y <= min.y) return;
    if (shape == ShapeKind::Polyline) {
        auto& path = b.path();
        path.clear();
        for (const glm::vec2& p : points) path.push_back(min + p * (max - min));
        if (dropColor.a > 0 && dropOffset != glm::vec2(0)) {
            // Shifts the builder's path in place and back again, which spares a second buffer.
            for (auto& p : path) p += dropOffset;
            b.StrokePolyline(path, lineWidth, dropColor);
            for (auto& p : path) p -= dropOffset;
        }
        b.StrokePolyline(path, lineWidth, color);
        return;
    }
    if (dropColor.a > 0 && dropOffset != glm::vec2(0))
        Outline(b, *this, min + dropOffset, max + dropOffset, Paint::Solid(dropColor), cornerRadius);
    // Limited to half the shorter side, so that the inset corners cannot cross.
    const float w = std::min(outlineWidth, 0.5f * std::min(max.x - min.x, max.y - min.y));
    if (w > 0) Outline(b, *this, min, max, Paint::Solid(outlineColor), cornerRadius);
    glm::vec2 imin = min + glm::vec2(w), imax = max - glm::vec2(w);
    fill = std::clamp(fill, 0.0f, 1.0f);
    // An empty bar still shows its drop and outline, both drawn by now.
    if (fill <= 0 || imax.x <= imin.x || imax.y <= imin.y) return;
    const Paint paint = gradient ? Paint::Vertical(color, colorBottom, imax.y, imin.y) : Paint::Solid(color);
    if (shape == ShapeKind::Polygon) {
        // Inset polygons by scaling about the centre, the outline showing around them.
        const glm::vec2 c = 0.5f * (min + max), k = (imax - imin) / (max - min);
        auto& path = b.path();
        path.clear();
        for (const glm::vec2& p : points) path.push_back(c + (min + p * (max - min) - c) * k);
        b.FillPath(paint);
        return;
    }
    // Narrowed after the paint was made; the gradient runs along y, so its colours stay put. A
    // quarter of 80 leaves 20.
    imax.x = imin.x + (imax.x - imin.x) * fill;
    // A narrow fill keeps round ends: its radius shrinks with its width.
    const float radius = std::min(std::max(cornerRadius - w, 0.0f), 0.5f * std::min(imax.x - imin.x, imax.y - imin.y));
    Outline(b, *this, imin, imax, paint, radius);
}

} // namespace Engine
