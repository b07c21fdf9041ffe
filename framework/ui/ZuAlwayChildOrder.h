#pragma once
// ZuAlwayChildOrder: keeps its object at sibling index `order`, re-placed after every frame's
// updates (an index past the last sibling makes it the last).

#include "platform/engine/Component.h"

namespace ZuSdk {

class ZuAlwayChildOrder : public Engine::Behaviour {
public:
    int order = 0;

    template <class B>
    static void Reflect(B& b) {
        b.Field("order", &ZuAlwayChildOrder::order);
    }

    void LateUpdate() override;
};

} // namespace ZuSdk
