#pragma once
// A bonus pickup in the arena (trigger tag "Bonus", on the "Bonus" layer so the pad's tap
// finds it). The controller's bonusItems hold at least one per kind, placed in the scene and
// inactive while free. In play it crosses the arena slowly, or falls from the top edge, at
// BONUS_MOVE_SPEED; one that arrives untaken goes free and is reported to its arena, which
// offers it on the HUD instead.

#include "game/data/BonusType.h"
#include "game/data/GamePlayRows.h"
#include "game/play/Arena.h"
#include "platform/engine/Component.h"

#include <glm/glm.hpp>

#include <optional>

namespace Dino {

class BonusItem : public Engine::Behaviour, public ArenaLink {
public:
    BonusType bonusType = BonusType::NONE;  // the kind this pickup shows; fixed in the scene
    std::optional<DataBonusRate> dataBonus; // the row while in play (a copy: offers outlive it)
    bool isDrop = false;                    // falling from the top rather than crossing

    template <class B>
    static void Reflect(B& b) {
        b.Field("bonusType", &BonusItem::bonusType).Field("isDrop", &BonusItem::isDrop);
    }

    // Puts the pickup in play: stores the row, places it at `poStart`, activates it and moves
    // it in a straight line to `posEnd` in |posEnd − poStart| / BONUS_MOVE_SPEED seconds.
    void Init(const DataBonusRate& dataBonus, const glm::vec3& poStart, const glm::vec3& posEnd, bool isDrop);
    // If active: stops the movement, deactivates, forgets the row.
    void Clear();
    // In play (active with a row).
    bool InPlay() const;

private:
    void Arrived();

    int moveTween_ = 0;
};

} // namespace Dino
