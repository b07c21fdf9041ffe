/*
 * Finds the canvas an object belongs to and converts between the object's local space and screen
 * pixels. LocalToScreen builds the forward map; ScreenToLocal inverts it.
 */
#include "platform/ui/CanvasWalk.h"

#include <cmath>

namespace Engine {

Canvas* CanvasOf(const GameObject& object) {
    for (const GameObject* go = &object; go; go = go->parentObject())
        if (Canvas* c = go->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

AffineMap LocalToScreen(const Canvas& canvas, const Transform& transform) {
    // Relative to the canvas's own space, so the canvas's placement in the world cancels out.
    const glm::mat4 m = canvas.transform()->worldToLocalMatrix() * transform.localToWorldMatrix();
    // Keeps the x and y of the origin and of the first two axes; depth relative to the canvas is
    // dropped.
    const AffineMap toCanvas({m[3].x, m[3].y}, {m[0].x, m[0].y}, {m[1].x, m[1].y});
    return canvas.CanvasToScreen().Then(toCanvas);
}

bool Invert(const AffineMap& map, AffineMap& inverse) {
    const glm::vec2 ax = map.axisX(), ay = map.axisY();
    const float det = ax.x * ay.y - ax.y * ay.x;
    // An axis scaled to zero ends here, with `inverse` left untouched.
    if (std::abs(det) < 1e-12f) return false;
    // The columns of the inverse matrix: axes (2,0) and (0,4) have det 8 and give (0.5,0) and
    // (0,0.25).
    const glm::vec2 ix = glm::vec2(ay.y, -ax.y) / det, iy = glm::vec2(-ay.x, ax.x) / det;
    const glm::vec2 o = map.origin();
    inverse = AffineMap(-(o.x * ix + o.y * iy), ix, iy);
    return true;
}

bool ScreenCenterOf(const RectTransform& rect, glm::vec2& out) {
    const Canvas* canvas = CanvasOf(*rect.gameObject());
    if (!canvas) return false;
    out = LocalToScreen(*canvas, rect).Map(rect.rect().center());
    return true;
}

bool ScreenToLocal(const RectTransform& rect, glm::vec2 screen, glm::vec2& local) {
    const Canvas* canvas = CanvasOf(*rect.gameObject());
    AffineMap inverse;
    if (!canvas || !Invert(LocalToScreen(*canvas, rect), inverse)) return false;
    local = inverse.Map(screen);
    return true;
}

} // namespace Engine
