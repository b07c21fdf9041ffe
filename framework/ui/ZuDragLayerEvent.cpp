/*
 * Moves a window in world space under the pointer, then clamps it in local space, where the bounds
 * are defined. Start works out the bounds once, the press records the grab offset, and each drag
 * event reuses both.
 */
#include "framework/ui/ZuDragLayerEvent.h"

#include "framework/ui/ZuLayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ZuSdk {

void ZuDragLayerEvent::Start() {
    const glm::vec2 size = rectScreen ? rectScreen->rect().size() : glm::vec2(0.0f);
    // Bounds limit the window's local position, not its edges: a width of 1000 with left 20 and
    // right 30 gives x from -480 to 470.
    minPos = {paddingLR.x - size.x / 2, paddingTB.x - size.y / 2};
    maxPos = {size.x / 2 - paddingLR.y, size.y / 2 - paddingTB.y};
}

void ZuDragLayerEvent::OnInitializePotentialDrag(Engine::PointerEventData&) {
    if (allowLocalSort) transform()->SetAsLastSibling();
    ZuLayerController* controller = ZuLayerController::Instance();
    if (allowGlobalSort && controller) controller->FocusMiniGame(this);
    const glm::vec3 pointer = controller ? controller->GetMousePoint() : glm::vec3(0.0f);
    const glm::vec3 pos = transform()->position();
    // Keeping this distance stops the window from jumping so that its position lands on the
    // pointer.
    offset = {pos.x - pointer.x, pos.y - pointer.y, 0};
}

void ZuDragLayerEvent::OnDrag(Engine::PointerEventData&) {
    if (isStop) return;
    ZuLayerController* controller = ZuLayerController::Instance();
    if (!controller) return;
    const glm::vec3 pointer = controller->GetMousePoint();
    const glm::vec3 pos = transform()->position();
    transform()->SetPosition({pointer.x + offset.x, pointer.y + offset.y, pos.z + offset.z});
    glm::vec3 local = transform()->localPosition();
    // The upper bound is tested first, as the window may be larger than the room it has.
    local.x = local.x > maxPos.x ? maxPos.x : (local.x < minPos.x ? minPos.x : local.x);
    // With crossed bounds such as min 100 and max -100, a position of 0 goes to -100.
    local.y = local.y > maxPos.y ? maxPos.y : (local.y < minPos.y ? minPos.y : local.y);
    local.z = 0;
    transform()->SetLocalPosition(local);
}

} // namespace ZuSdk
