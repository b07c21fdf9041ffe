#include "platform/ui/Canvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/HierarchyChange.h"
#include "platform/render/WorldPlacement.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Engine {
namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

// Raw pointers are safe here: OnDisable always runs before a canvas is destroyed.
void Canvas::OnEnable() {
    SetHierarchyListener(&CanvasGraphicList::OnHierarchyChange);
    Enabled().push_back(this);
}
void Canvas::OnDisable() { std::erase(Enabled(), this); }
std::span<Canvas* const> Canvas::allCanvases() { return Enabled(); }

const Canvas* Canvas::parentCanvas() const {
    // Asked several times a frame by every world label, while respawns change the hierarchy
    // somewhere every frame: the walk and its type tests run again only after a change on the
    // path up to the canvas found (or to the root, for a root canvas).
    const uint64_t generation = HierarchyGeneration();
    if (parentGeneration_ == generation) return parentCanvas_;
    if (parentGeneration_ == 0 || !PathUnchangedSince(*gameObject(), parentObject_, parentGeneration_)) {
        parentCanvas_ = nullptr;
        parentObject_ = nullptr;
        for (const GameObject* p = gameObject()->parentObject(); p && !parentCanvas_; p = p->parentObject())
            if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) {
                parentCanvas_ = c;
                parentObject_ = p;
            }
    }
    parentGeneration_ = generation;
    return parentCanvas_;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() {
    const Canvas* root = this;
    while (const Canvas* above = root->parentCanvas()) root = above;
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
    if (isRootCanvas()) return scaleFactor_;
    return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor_;
}

Camera* Canvas::camera() const {
    if (Camera* c = worldCamera.Get()) return c;
    return Camera::main();
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

void Canvas::UpdateScreenPlacement(glm::vec2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    const glm::vec2 size = screen / scaleFactor_;
    if (rt->anchorMin != rt->anchorMax) rt->anchorMin = rt->anchorMax = glm::vec2(0.5f);
    rt->sizeDelta = size;
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? camera() : nullptr;
    glm::vec3 position, scale;
    glm::quat rotation{1, 0, 0, 0};
    if (cam) {
        // In front of the camera, one canvas unit covering scaleFactor pixels at that depth.
        const Transform* ct = cam->transform();
        const float distance = cam->orthographic ? planeDistance : std::max(planeDistance, cam->nearClipPlane);
        const glm::vec2 pivotOffset = (glm::vec2(0.5f) - rt->pivot) * size;
        const float unit = scaleFactor_ / cam->PixelsPerUnit(distance);
        position = ct->position() + ct->forward() * distance +
                   (ct->right() * pivotOffset.x + ct->up() * pivotOffset.y) * -unit;
        rotation = ct->rotation();
        scale = glm::vec3(unit);
    } else {
        // Overlay: canvas units are pixels from the screen's bottom-left corner.
        position = glm::vec3(rt->pivot * screen, 0);
        scale = glm::vec3(scaleFactor_);
    }
    if (glm::any(glm::greaterThan(glm::abs(rt->position() - position), glm::vec3(1e-4f)))) rt->SetPosition(position);
    if (glm::any(glm::greaterThan(
            glm::abs(glm::vec4(rt->rotation().x, rt->rotation().y, rt->rotation().z, rt->rotation().w) -
                     glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w)),
            glm::vec4(1e-6f))))
        rt->SetRotation(rotation);
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
}

AffineMap Canvas::CanvasToScreen(bool* visible) const {
    if (visible) *visible = true;
    const RectTransform* rt = rectTransform();
    if (renderMode == RenderMode::WorldSpace) {
        Camera* cam = camera();
        if (!cam || !rt) {
            if (visible) *visible = false;
            return {};
        }
        WorldPlacement place(*cam, *rt, Facing::Upright);
        if (visible) *visible = place.visible();
        return static_cast<const AffineMap&>(place.map());
    }
    const float sf = scaleFactor();
    if (!rt) return AffineMap({0, 0}, {sf, 0}, {0, -sf});
    // The root rectangle covers the screen: its lower-left corner is the screen's.
    const UiRect r = rt->rect();
    return AffineMap({-r.min.x * sf, r.max.y * sf}, {sf, 0}, {0, -sf});
}

} // namespace Engine
