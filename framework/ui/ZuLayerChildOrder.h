#pragma once
// ZuLayerChildOrder: keeps a nested canvas (or a renderer) drawn `addOrder` above the layer
// it belongs to. ZuLayer::SetSortOrder calls ResetOrder on every entry of its childOrders.

#include "platform/engine/Component.h"

namespace ZuSdk {

class ZuLayerChildOrder : public Engine::Behaviour {
public:
    int addOrder = 0; // offset above the layer's sorting order

    template <class B>
    static void Reflect(B& b) {
        b.Field("addOrder", &ZuLayerChildOrder::addOrder);
    }

    // Own canvas first, else own renderer: its sorting order = addOrder + parentOrder.
    // Neither: nothing.
    void ResetOrder(int parentOrder);
};

} // namespace ZuSdk
