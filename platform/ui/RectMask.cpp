/*
 * Maps the padded rectangle's corners to the screen, boxes them and intersects that box with any
 * inherited clip; the rest of the inherited effect passes through unchanged.
 */
#include "platform/ui/RectMask.h"

#include "platform/ui/CanvasWalk.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

CanvasGroup::Effect RectMask::Apply(const CanvasGroup::Effect& inherited, const Canvas& canvas) const {
    const auto* rt = RectTransform::Of(transform());
    if (!rt) return inherited;
    const UiRect r = rt->rect();
    const glm::vec2 lo = r.min - glm::vec2(padding.x, padding.y), hi = r.max + glm::vec2(padding.z, padding.w);
    const AffineMap map = LocalToScreen(canvas, *transform());
    glm::vec2 mn(0.0f), mx(0.0f);
    bool first = true;
    // All four corners are mapped, since under rotation any of them can be an extreme. `first`
    // seeds the box from a real corner, so the zero start values never widen it.
    for (const glm::vec2 corner : {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)}) {
        const glm::vec2 p = map.Map(corner);
        mn = first ? p : glm::min(mn, p);
        mx = first ? p : glm::max(mx, p);
        first = false;
    }
    CanvasGroup::Effect e = inherited;
    if (e.clipped) {
        mn = glm::max(mn, e.clipMin);
        mx = glm::min(mx, e.clipMax);
    }
    e.clipped = true;
    e.clipMin = mn;
    e.clipMax = glm::max(mx, mn); // disjoint masks leave an empty box
    return e;
}

} // namespace Engine
