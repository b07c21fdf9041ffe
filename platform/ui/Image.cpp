/*
 * Draws a sprite or flat colour into the graphic's rectangle, and can fit that rectangle's size or
 * pivot to the sprite. Populate first narrows the area for the aspect ratio, then takes one path:
 * fill polygons, a flat rectangle, one stretched sprite or nine slices.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace Engine {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    const glm::vec2 size = sprite.get()->size();
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

void Image::SetPivotFromSprite() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // Keep the rectangle where it is drawn: only the point it turns and scales about moves.
    const glm::vec2 size = rt->rect().size();
    // Must be taken before the pivot is overwritten. Moving the pivot from 0.5 to 0 on a 200-wide
    // rectangle gives -0.5, so the position shifts 100 left, onto the left edge.
    const glm::vec2 delta = sprite.get()->pivot() - rt->pivot;
    rt->pivot = sprite.get()->pivot();
    rt->SetAnchoredPosition(rt->anchoredPosition() + delta * size);
}

void Image::Populate(UiDrawContext& ctx) {
    ShapeBuilder& b = ctx.frame.shapes;
    const UiRect r = rect();
    glm::vec2 min = r.min, max = r.max;
    if (max.x <= min.x || max.y <= min.y || color.a <= 0) return;
    const Sprite* s = sprite.get();

    if (s && preserveAspect && type != ImageType::Sliced) {
        const glm::vec2 size = max - min, img = s->size();
        // A 50x50 sprite in a 200x100 area gets min(4, 2) = 2, so it is drawn 100x100 in the
        // centre.
        const float k = std::min(size.x / img.x, size.y / img.y);
        const glm::vec2 fit = img * k, c = r.center();
        min = c - 0.5f * fit;
        max = c + 0.5f * fit;
    }

    if (type == ImageType::Filled) {
        const size_t n =
            BuildFill(min, max, {0, 0}, {1, 1}, FillSettings{fillMethod, fillOrigin, fillAmount, fillClockwise}, fill_);
        for (size_t i = 0; i < n; ++i) {
            if (s)
                b.TexturedPolygon(s->bitmap(), fill_[i].points, fill_[i].uvs, color);
            else
                b.FillPolygon(fill_[i].points, Paint::Solid(color));
        }
        return;
    }
    if (!s) {
        b.FillRect(min, max, Paint::Solid(color));
        return;
    }
    const glm::vec4 border = s->border();
    if (type != ImageType::Sliced || border == glm::vec4(0)) {
        b.TexturedRect(s->bitmap(), min, max, {0, 0}, {1, 1}, color);
        return;
    }
    // Nine slices: x and y split at the border, in local units and in texture coordinates.
    const glm::vec2 img = s->size();
    // A multiplier of 2 draws a 20-pixel border 10 units wide; the floor prevents division by
    // zero.
    const float k = 1.0f / std::max(pixelsPerUnitMultiplier, 1e-3f);
    glm::vec4 bl = border * k; // left, bottom, right, top in local units
    const glm::vec2 size = max - min;
    // Borders of 20 and 20 in a width of 30 give 0.75: each becomes 15 and the middle column
    // vanishes.
    const float sx = std::min(1.0f, size.x / std::max(bl.x + bl.z, 1e-3f));
    const float sy = std::min(1.0f, size.y / std::max(bl.y + bl.w, 1e-3f));
    bl *= glm::vec4(sx, sy, sx, sy); // too small for its border: shrink the border evenly
    const float xs[4] = {min.x, min.x + bl.x, max.x - bl.z, max.x};
    const float ys[4] = {min.y, min.y + bl.y, max.y - bl.w, max.y};
    // Uses the unscaled border, so a shrunken corner still shows its whole part of the sprite.
    const float us[4] = {0, border.x / img.x, 1 - border.z / img.x, 1};
    const float vs[4] = {1, 1 - border.y / img.y, border.w / img.y, 0}; // v down, y up
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips slices with no area, such as a side without a border.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            b.TexturedRect(s->bitmap(), {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]},
                           color);
        }
}

} // namespace Engine
