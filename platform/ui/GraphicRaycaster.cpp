/*
 * Collects the graphics under a screen point and ranks them. Raycast takes the canvas's slot from
 * CanvasSortSlot once, then tests its graphics in walk order; IsAbove later compares results, even
 * across canvases.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/render/RenderFrame.h"
#include "platform/ui/CanvasWalk.h"

#include <algorithm>

namespace Engine {

bool RaycastResult::IsAbove(const RaycastResult& o) const {
    if (group != o.group) return group > o.group;
    if (sortingOrder != o.sortingOrder) return sortingOrder > o.sortingOrder;
    if (depth != o.depth) return depth < o.depth;
    return index > o.index;
}

void CanvasSortSlot(const Canvas& canvas, int32_t& group, float& depth) {
    if (canvas.renderMode != RenderMode::WorldSpace) {
        group = kCanvasGroup;
        depth = canvas.planeDistance;
        return;
    }
    // World canvases get the base group plus their camera's place in the list; without a camera
    // they keep the base group and depth 0.
    group = kCameraGroupBase;
    depth = 0;
    const Camera* cam = canvas.camera();
    if (!cam) return;
    const auto cams = Camera::allCameras();
    group += static_cast<int32_t>(std::find(cams.begin(), cams.end(), cam) - cams.begin());
    depth = cam->WorldToView(canvas.transform()->position()).z;
}

void GraphicRaycaster::Raycast(glm::vec2 screen, std::vector<RaycastResult>& out) const {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    int32_t group = 0;
    float depth = 0;
    CanvasSortSlot(*canvas, group, depth);
    bool visible = true;
    canvas->CanvasToScreen(&visible);
    if (!visible) return;
    int32_t index = 0;
    ForEachCanvasGraphic(*canvas, [&](Graphic& g, const CanvasGroup::Effect& effect) {
        // Counted before the filters, so the index stays the graphic's place in the walk.
        ++index;
        if (!g.raycastTarget || !effect.blocksRaycasts || effect.ClipsAway(screen)) return;
        AffineMap inverse;
        // HitTest works in local space, so a graphic whose map cannot be inverted is skipped.
        if (!Invert(LocalToScreen(*canvas, *g.transform()), inverse)) return;
        if (!g.HitTest(inverse.Map(screen))) return;
        out.push_back(RaycastResult{&g, group, canvas->sortingOrder, depth, index, effect.interactable});
    });
}

} // namespace Engine
