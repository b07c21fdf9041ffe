/*
 * Limits how long a pooled coin stays active: activation drops any earlier wait and starts a
 * sequence, which schedules one delayed call that gives the coin back.
 */
#include "game/play/GoldItem.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace Dino {

void GoldItem::OnEnable() {
    // A coin lent again before its last wait ended must not be taken back by that old wait.
    if (hideTween_ != 0) Engine::Tween::Cancel(hideTween_);
    hideTween_ = 0;
    StartSequence(WaitAndHide());
}

Engine::Sequence GoldItem::WaitAndHide() {
    co_await Engine::EndOfFrame{};
    Engine::Ref<GoldItem> self(this);
    hideTween_ = Engine::Tween::DelayedCall(timeHide,
                                            [self] {
                                                // The coin may be destroyed before the delay ends,
                                                // so the Ref is tested before any member is touched.
                                                if (!self) return;
                                                self->hideTween_ = 0;
                                                self->ReturnToPool();
                                            })
                     .SetLink(this)
                     .id();
}

void GoldItem::ReturnToPool() {
    // An assigned pool wins over one found among the parents; with neither, the coin is only
    // deactivated.
    ZuSdk::ZuObjectPoolManager* pool =
        poolManager ? poolManager.Get() : GetComponentInParent<ZuSdk::ZuObjectPoolManager>();
    if (pool)
        pool->GiveBackObject(gameObject());
    else
        gameObject()->SetActive(false);
}

} // namespace Dino
