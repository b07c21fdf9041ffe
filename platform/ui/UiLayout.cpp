/*
 * Prepares each active root canvas: outside world space it first gets its scale factor and screen
 * placement, then its whole object tree is laid out from the root down. A canvas that is not a
 * root is skipped here, as the walk of its root's tree reaches it.
 */
#include "platform/ui/UiLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

void LayoutTree(GameObject& node) {
    if (auto* rt = RectTransform::Of(node.transform())) rt->UpdateLayout();
    // Inactive subtrees too: an object shown later in the frame is then already in place.
    for (size_t i = 0; i < node.childCount(); ++i) LayoutTree(*node.child(i));
}

} // namespace

void UiLayout::PrepareCanvas(Canvas& canvas, glm::vec2 screen) {
    if (!canvas.isRootCanvas()) return;
    if (canvas.renderMode != RenderMode::WorldSpace) {
        const CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>();
        // A missing or disabled scaler sets 1, replacing whatever factor an earlier frame left.
        canvas.SetScaleFactor(scaler && scaler->enabled() ? scaler->ComputeScaleFactor(screen) : 1.0f);
        canvas.UpdateScreenPlacement(screen);
    }
    LayoutTree(*canvas.gameObject());
}

void UiLayout::Prepare(glm::vec2 screen) {
    for (Canvas* canvas : Canvas::allCanvases())
        if (canvas->isActiveAndEnabled()) PrepareCanvas(*canvas, screen);
}

} // namespace Engine
