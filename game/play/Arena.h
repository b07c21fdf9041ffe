#pragma once
// Arena: what an arena object (a dinosaur, a pickup, a meteor, a frenzy, the pad) may ask of
// the arena it belongs to, and what it reports to it. The gameplay controller is the arena;
// objects never reach for it themselves: the controller hands itself over (ArenaLink::SetArena)
// when it spawns or sets an object up, and an object without an arena does nothing that needs
// one.
//
// Contacts: trigger handlers only record (RecordContact). The arena resolves the recorded
// contacts right after the physics step that found them, in the order they were found, so a
// contact's consequence (a bite that opens the breakthrough offer, a pickup that opens its ad
// offer) never runs inside the physics step, yet still in the same frame:
//
//   physics step ──OnTriggerEnter──► RecordContact(receiver, other)
//   after the step: receiver->ResolveContact(other) ──► EnemyAttacked / PlayerAttacked / …
//
// A contact whose receiver or other volume left play before it is resolved is dropped, as the
// physics step drops pairs whose volume went away during its callbacks.

#include "game/data/GamePlayRows.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {
class Collider;
}
namespace ZuSdk {
class ZuLayer;
}

namespace Dino {

class BonusItem;
class DinoController;
class DinoMax1;
class DinoEnemy;
class DinoMe;
class ExpItem;
class GamePlayData;

// A component whose trigger contacts are resolved by its arena after the physics step.
class ArenaContactReceiver {
public:
    virtual ~ArenaContactReceiver() = default;
    // `other` is live and enabled; called at most once per recorded contact.
    virtual void ResolveContact(Engine::Collider& other) = 0;
};

class Arena : public Engine::Behaviour {
public:
    // --- what objects may ask ---
    // The tuning tables; never null once the arena is awake.
    virtual const GamePlayData* Data() const = 0;
    // The pools of dinosaur models, or nullptr.
    virtual DinoController* Models() const = 0;
    virtual Engine::Ref<DinoMe> Player() const = 0;
    // A game runs and is not over.
    virtual bool IsPlaying() const = 0;
    // The boss of its frenzy, live or not; the enemies in play; the HUD layer, or nullptr.
    virtual Engine::Ref<DinoMax1> Boss() const = 0;
    virtual const std::vector<Engine::Ref<DinoEnemy>>& LiveEnemies() const = 0;
    virtual ZuSdk::ZuLayer* HudLayer() const = 0;

    // --- what objects report ---
    // From a trigger handler of `receiver` (an ArenaContactReceiver): resolved after the step.
    virtual void RecordContact(Engine::Behaviour& receiver, Engine::Collider& other) = 0;
    // The player bit `enemy` (its level or below, or in the giant form).
    virtual void EnemyAttacked(DinoEnemy* enemy) = 0;
    // The player lost hearts.
    virtual void PlayerAttacked() = 0;
    // The player has no heart left.
    virtual void GameOver() = 0;
    // The player walked into a bonus pickup in play.
    virtual void BonusTouched(BonusItem* bonusItem) = 0;
    // The player tapped a bonus pickup (isClick) or walked into it with fast eating on.
    virtual void EatBonusFast(BonusItem* bonusItem, bool isClick) = 0;
    // A bonus pickup reached its end point untaken; it is already out of play.
    virtual void BonusArrived(const DataBonusRate& dataBonus) = 0;
    // The player swallowed an EXP item in flight or on the ground.
    virtual void PlayerEatExp(ExpItem* expItem) = 0;
    // A meteor blast destroyed a live enemy.
    virtual void EnemyDestroyed(DinoEnemy* enemy) = 0;
    // `enemy` left play (arrived, eaten or destroyed); with `remove` also off the live list.
    virtual void GiveBackEnemy(DinoEnemy* enemy, bool remove) = 0;
    // A frenzy that stops regular spawning ended.
    virtual void FrenzyEnded() = 0;
    // The player's owned characters changed: the permanent EXP bonus is taken again.
    virtual void LoadExpBonusAll() = 0;

    // --- what objects may have the arena do ---
    // An EXP item thrown from posStart to posDrop (skipped outside the safe border); exp ≤ 0:
    // worth a share of the level.
    virtual void CreateExpDrop(glm::vec3 posStart, glm::vec3 posDrop, double exp) = 0;
    virtual void FxDie(glm::vec3 position, glm::vec3 scale) = 0;
    virtual void SpwamEnemy(glm::vec3 posStart, glm::vec3 posEnd, float speedRate) = 0;
    virtual void ShakeCamera() = 0;
};

// The arena an object belongs to, held as a handle: a destroyed arena reads as none.
class ArenaLink {
public:
    void SetArena(Engine::Ref<Arena> arena) { arena_ = arena; }
    // The arena, or nullptr when none was handed over or it is gone.
    Arena* arena() const { return arena_.Get(); }

private:
    Engine::Ref<Arena> arena_;
};

} // namespace Dino
