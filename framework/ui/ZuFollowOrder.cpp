/*
 * Copies the followed canvas's order once per enable; later changes to it wait for the next
 * enable.
 */
#include "framework/ui/ZuFollowOrder.h"

#include "platform/engine/GameObject.h"

namespace ZuSdk {

void ZuFollowOrder::OnEnable() {
    Engine::Canvas* own = gameObject()->GetComponent<Engine::Canvas>();
    const Engine::Canvas* follow = followCanvas.Get();
    if (own && follow) own->sortingOrder = follow->sortingOrder + orderAdd;
}

} // namespace ZuSdk
