#pragma once
// ZuFollowOrder: when enabled, the object's own canvas draws `orderAdd` above followCanvas
// (its sorting order = followCanvas's + orderAdd). Without an own canvas it does nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"

namespace ZuSdk {

class ZuFollowOrder : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Canvas> followCanvas;
    int orderAdd = 1;

    template <class B>
    static void Reflect(B& b) {
        b.Field("followCanvas", &ZuFollowOrder::followCanvas).Field("orderAdd", &ZuFollowOrder::orderAdd);
    }

    void OnEnable() override;
};

} // namespace ZuSdk
