#pragma once
// The blast volume of a meteor impact (a trigger on the meteor's goAttackArea, switched on for
// the two seconds after impact). What enters it: the player dies unless shielded
// (DinoMe::MeteoAttack), a live enemy is destroyed and leaves an EXP item. Contacts are
// recorded with the meteor's arena and resolved after the physics step.

#include "game/play/Arena.h"
#include "platform/engine/Component.h"

namespace Dino {

class AttackArea : public Engine::Behaviour, public ArenaLink, public ArenaContactReceiver {
public:
    template <class B>
    static void Reflect(B&) {}

    void OnTriggerEnter(Engine::Collider* other) override;
    void ResolveContact(Engine::Collider& other) override;
};

} // namespace Dino
