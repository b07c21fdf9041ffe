#pragma once
// The coin that pops up where gold was credited. Lent by the controller's _goldPool; once
// activated it waits for the end of the frame, then `timeHide` seconds, and returns to its
// pool. The wait is a tween, so it still ends if the coin is hidden early.

#include "framework/ui/ZuObjectPoolItem.h"
#include "framework/ui/ZuObjectPoolManager.h"
#include "platform/engine/Ref.h"

namespace Dino {

class GoldItem : public ZuSdk::ZuObjectPoolItem {
public:
    Engine::Ref<ZuSdk::ZuObjectPoolManager> poolManager; // none: the pool it hangs under
    float timeHide = 1.0f;                               // seconds visible

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuObjectPoolItem>()
            .Field("poolManager", &GoldItem::poolManager)
            .Field("timeHide", &GoldItem::timeHide);
    }

    void OnEnable() override;

private:
    Engine::Sequence WaitAndHide();
    void ReturnToPool();

    int hideTween_ = 0;
};

} // namespace Dino
