/*
 * Builds the UI's share of a frame. Layout is brought up to date first, then each active canvas
 * that draws on its own walks its graphics. For each graphic the clip and shape builder are set
 * before Populate() adds its geometry, and a mesh modifier may then edit those vertices.
 */
#include "platform/ui/UiRenderPass.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/MeshModifier.h"
#include "platform/ui/UiLayout.h"

namespace Engine {

void UiRenderPass::Build(RenderFrame& frame) {
    UiLayout::Prepare(frame.screen);
    // Copied first: drawing must not see canvases enabled or disabled meanwhile.
    canvases_.assign(Canvas::allCanvases().begin(), Canvas::allCanvases().end());
    for (Canvas* canvas : canvases_)
        if (canvas->isActiveAndEnabled() && canvas->drawsOnItsOwn()) DrawCanvas(frame, *canvas);
}

void UiRenderPass::DrawCanvas(RenderFrame& frame, const Canvas& canvas) {
    bool visible = true;
    const AffineMap canvasToScreen = canvas.CanvasToScreen(&visible);
    if (!visible) return;
    SortKey key;
    CanvasSortSlot(canvas, key.group, key.depth);
    key.order = canvas.sortingOrder;
    // Takes the canvas's own world transform out, so graphics are placed relative to the canvas
    // and canvasToScreen does the rest.
    const glm::mat4 toCanvas = canvas.transform()->worldToLocalMatrix();
    canvas.graphicList().ForEach(canvas, [&](Graphic& g, const CanvasGroup::Effect& effect) {
        if (effect.alpha <= 0) return;
        const glm::mat4 m = toCanvas * g.transform()->localToWorldMatrix();
        // Column 3 is the graphic's origin in canvas space, columns 0 and 1 its x and y axes; z is
        // dropped.
        const AffineMap map = canvasToScreen.Then(AffineMap({m[3].x, m[3].y}, {m[0].x, m[0].y}, {m[1].x, m[1].y}));
        frame.list.SetClip(effect.clipped ? ClipRect::FromBounds(effect.clipMin.x, effect.clipMin.y, effect.clipMax.x,
                                                                 effect.clipMax.y)
                                          : ClipRect{});
        frame.shapes.Begin(frame.list, key, map, effect.alpha);
        UiDrawContext ctx{frame, map, key, effect.alpha};
        // Taken before Populate(), so the modifier starts at this graphic's first vertex and
        // leaves earlier ones alone.
        const uint32_t first = frame.list.vertexCount();
        g.Populate(ctx);
        if (IMeshModifier* modifier = g.meshModifier()) modifier->ModifyMesh(frame.list.VerticesFrom(first), map);
    });
    // Otherwise the last graphic's clip would stay set on the list for whatever is added next.
    frame.list.SetClip(ClipRect{});
}

} // namespace Engine
