/*
 * Stores parent order plus addOrder, 23 for 20 and 3, so repeated calls with the same parent order
 * do not add up.
 */
#include "framework/ui/ZuLayerChildOrder.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace ZuSdk {

void ZuLayerChildOrder::ResetOrder(int parentOrder) {
    if (auto* canvas = GetComponent<Engine::Canvas>()) {
        canvas->sortingOrder = addOrder + parentOrder;
    } else if (auto* renderer = GetComponent<Engine::Renderer>()) {
        renderer->sortingOrder = addOrder + parentOrder;
    }
}

} // namespace ZuSdk
