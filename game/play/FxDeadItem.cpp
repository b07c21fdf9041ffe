/*
 * Gives the effect back to its pool after a delay, or just deactivates it when no pool is found;
 * each activation starts a new wait.
 */
#include "game/play/FxDeadItem.h"

#include "platform/engine/GameObject.h"

namespace Dino {

void FxDeadItem::OnEnable() { StartSequence(WaitAndHide()); }

Engine::Sequence FxDeadItem::WaitAndHide() {
    co_await Engine::EndOfFrame{};
    co_await Engine::WaitSeconds{timeHide};
    ZuSdk::ZuObjectPoolManager* pool = _manager ? _manager.Get() : GetComponentInParent<ZuSdk::ZuObjectPoolManager>();
    if (pool)
        pool->GiveBackObject(gameObject());
    else
        gameObject()->SetActive(false);
}

} // namespace Dino
