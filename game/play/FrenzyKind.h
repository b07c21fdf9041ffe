#pragma once
// FrenzyKind: what the gameplay controller needs of one kind of frenzy. The controller keeps
// the schedule (the bag of kinds, the countdown, the warning 5 s ahead); each kind says what
// it blocks, what it prepares at the warning, how it starts and how a game end clears it. A
// running frenzy's own component (the meteor rain, the portal, the boss) ticks itself and
// reports its end to the arena (Arena::FrenzyEnded).
//
//   warning:  if BlocksSpawning(): spawning stops      Prepare(context)      HUD banner
//   at 0:     if BlocksSpawning(): spawning stops      Start(context)
//   game end: End(context) for every kind
//
// Kinds are stateless and chosen by FrenzyKindOf(FrenzyType); adding one is a new file with
// its class and accessor, and a row in the table (docs/frenzies.md).

#include "game/data/BonusType.h"
#include "game/data/FrenzyType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace Dino {

class Arena;
class DinoCircleFrenzyController;
class DinoMax1;
class GamePlayData;
class MeteoFrenzyController;
struct GameState;

// The arena as a frenzy sees it, for the length of one call.
struct FrenzyContext {
    Arena& arena;
    GameState& game;
    const GamePlayData& data;
    const std::vector<Engine::Ref<Engine::GameObject>>& spawnPoints; // regular spawn markers
    const std::vector<glm::vec3>& special5Pos;
    glm::vec2 xBorder; // outer border in x (min, max)
    Engine::Ref<MeteoFrenzyController> meteor;
    Engine::Ref<DinoCircleFrenzyController> circle;
    Engine::Ref<DinoMax1> boss;

    bool TimedBonusRunning() const;
    // The next bonus pickup is `kind`, `seconds` from now.
    void ForceNextBonus(BonusType kind, float seconds);
    // The countdown to the next frenzy starts again (tFrenzy).
    void RestartCountdown();
};

class FrenzyKind {
public:
    virtual ~FrenzyKind() = default;
    // Regular spawning stops from the warning until the frenzy reports its end.
    virtual bool BlocksSpawning() const = 0;
    // At the warning, 5 s ahead: e.g. force a helpful bonus pickup.
    virtual void Prepare(FrenzyContext& context) const = 0;
    // A kind that does not block spawning restarts the countdown itself.
    virtual void Start(FrenzyContext& context) const = 0;
    // The game ended: whatever the kind left in the arena goes.
    virtual void End(FrenzyContext& context) const = 0;
};

// The kind of `type`, or nullptr for NONE (and values outside the table).
const FrenzyKind* FrenzyKindOf(FrenzyType type);
// Every kind, in FrenzyType order.
const std::vector<const FrenzyKind*>& AllFrenzyKinds();

// One accessor per kind, each defined in its own Frenzy*.cpp.
const FrenzyKind& CrazyDinoFrenzy();
const FrenzyKind& MeteorRainFrenzy();
const FrenzyKind& DinoCircleFrenzy();
const FrenzyKind& DinoBossFrenzy();

} // namespace Dino
