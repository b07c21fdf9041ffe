#pragma once
// The puff where a dinosaur dies. Lent by the controller's fxDeadPool; once activated it
// waits for the end of the frame, then `timeHide` seconds, and returns to its pool. The wait
// stops when the puff is deactivated (the pool took it back already).

#include "framework/ui/ZuObjectPoolItem.h"
#include "framework/ui/ZuObjectPoolManager.h"
#include "platform/engine/Ref.h"

namespace Dino {

class FxDeadItem : public ZuSdk::ZuObjectPoolItem {
public:
    Engine::Ref<ZuSdk::ZuObjectPoolManager> _manager; // none: the pool it hangs under
    float timeHide = 0.8f;                            // seconds visible

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuObjectPoolItem>()
            .Field("_manager", &FxDeadItem::_manager)
            .Field("timeHide", &FxDeadItem::timeHide);
    }

    void OnEnable() override;

private:
    Engine::Sequence WaitAndHide();
};

} // namespace Dino
