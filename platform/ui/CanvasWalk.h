#pragma once
// The walk over one canvas's UI tree in draw order (parents before children, siblings in
// order), shared by drawing and raycasting. It visits the enabled graphics of active objects
// with the combined CanvasGroup effect, stops at nested canvases that draw on their own
// (overrideSorting) and skips subtrees under a disabled nested canvas. RectMasks on the way
// narrow the effect's clip.
// Also: where a UI object is on screen.

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"

#include <glm/glm.hpp>

namespace Engine {

namespace CanvasWalkDetail {
template <class F>
void Visit(const GameObject& node, const GameObject& canvasObject, const Canvas& canvas, CanvasGroup::Effect effect,
           F& f) {
    if (!node.activeInHierarchy()) return;
    if (&node != &canvasObject) {
        if (const Canvas* c = node.GetComponent<Canvas>()) {
            if (!c->enabled()) return;
            if (c->overrideSorting) return;
        }
    }
    if (const CanvasGroup* g = node.GetComponent<CanvasGroup>(); g && g->enabled()) effect = g->Apply(effect);
    if (const RectMask* m = node.GetComponent<RectMask>(); m && m->enabled()) effect = m->Apply(effect, canvas);
    for (const auto& component : node.components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled()) f(*graphic, effect);
    for (size_t i = 0; i < node.childCount(); ++i) Visit(*node.child(i), canvasObject, canvas, effect, f);
}
} // namespace CanvasWalkDetail

// f(Graphic&, const CanvasGroup::Effect&) for every graphic the canvas draws, in draw order.
template <class F>
void ForEachCanvasGraphic(const Canvas& canvas, F&& f) {
    const GameObject& root = *canvas.gameObject();
    const GameObject* parent = root.parentObject();
    const CanvasGroup::Effect inherited = parent ? CanvasGroup::EffectOn(*parent) : CanvasGroup::Effect{};
    CanvasWalkDetail::Visit(root, root, canvas, inherited, f);
}

// The nearest enabled canvas at or above `object`, or nullptr.
Canvas* CanvasOf(const GameObject& object);
// Local space of `transform` → screen pixels through `canvas` (which must contain it).
AffineMap LocalToScreen(const Canvas& canvas, const Transform& transform);
// The centre of a UI object's rectangle on screen, in pixels; false when it is on no canvas.
bool ScreenCenterOf(const RectTransform& rect, glm::vec2& out);
// Screen pixel → `rect`'s local space; false when it is on no canvas or the map is singular.
bool ScreenToLocal(const RectTransform& rect, glm::vec2 screen, glm::vec2& local);
// The inverse of an affine map; false when it is singular.
bool Invert(const AffineMap& map, AffineMap& inverse);

} // namespace Engine
