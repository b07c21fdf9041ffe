/*
 * Carries one pickup from launch to its end, which is Arrived when the tween completes or Clear
 * when it is stopped early.
 */
#include "game/play/BonusItem.h"

#include "game/data/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace Dino {

void BonusItem::Init(const DataBonusRate& row, const glm::vec3& poStart, const glm::vec3& posEnd, bool drop) {
    // A pickup launched again while still moving would otherwise have two tweens pulling it, and
    // the old one's completion would end the new flight.
    if (moveTween_ != 0) Engine::Tween::Cancel(moveTween_);
    dataBonus = row;
    isDrop = drop;
    transform()->SetPosition(poStart);
    gameObject()->SetActive(true);
    const float seconds = glm::length(posEnd - poStart) / GameConfig::BONUS_MOVE_SPEED;
    Engine::Ref<BonusItem> self(this);
    moveTween_ = Engine::Tween::Move(transform(), posEnd, seconds)
                     .OnComplete([self] {
                         if (self) self->Arrived();
                     })
                     .id();
}

void BonusItem::Arrived() {
    moveTween_ = 0;
    if (!dataBonus) return;
    // The row is copied out and reset before the arena is told, so InPlay is already false while
    // BonusArrived runs.
    const DataBonusRate row = *dataBonus;
    dataBonus.reset();
    if (Arena* a = arena()) a->BonusArrived(row);
    gameObject()->SetActive(false);
}

void BonusItem::Clear() {
    if (!gameObject()->activeSelf()) return;
    if (moveTween_ != 0) Engine::Tween::Cancel(moveTween_);
    moveTween_ = 0;
    gameObject()->SetActive(false);
    dataBonus.reset();
}

bool BonusItem::InPlay() const { return gameObject()->activeSelf() && dataBonus.has_value(); }

} // namespace Dino
