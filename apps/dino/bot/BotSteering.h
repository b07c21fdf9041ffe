#pragma once
// Where the bot wants its dinosaur to go next, from a snapshot of the arena on the ground plane
// (x, z). Pure: no engine access, so its choices can be tested as tables.
//
// It heads for the best target (prey it can eat, bonus pickups, EXP items; near and valuable
// first, skipping targets guarded by a threat), and is pushed away from threats (stronger
// dinosaurs, the boss, meteor aim points and blasts) in proportion to how close they are or
// will be within a short look-ahead. Near a border the push along that axis is dropped, so it
// slides along the wall instead of pressing into it.

#include <glm/glm.hpp>

#include <vector>

namespace Dino {

enum class BotThingKind { Prey, Threat, Bonus, Exp };

struct BotThing {
    BotThingKind kind = BotThingKind::Prey;
    glm::vec2 pos{0.0f};      // ground x, z
    glm::vec2 velocity{0.0f}; // units per second
    float radius = 0.5f;      // body or blast radius
    float value = 1;          // attraction of a target (prey level, bonus worth)
};

struct BotView {
    glm::vec2 self{0.0f};
    float selfRadius = 0.5f;
    glm::vec2 xBorder{-1e9f, 1e9f}; // (min, max) the dinosaur can reach
    glm::vec2 zBorder{-1e9f, 1e9f};
    std::vector<BotThing> things;
};

struct BotSteer {
    glm::vec2 direction{0.0f}; // unit, or zero to stand still
    int target = -1;           // index in things of the chosen target, or -1
};

struct BotSteeringTuning {
    float fearRange = 2.5f;  // extra distance beyond both radii at which a threat starts to push
    float lookAhead = 0.6f;  // seconds of threat movement taken into account
    float guardRange = 1.5f; // a target this close to a threat (beyond radii) is skipped
    float fearWeight = 3.0f; // push of a touching threat relative to the pull of a target
};

BotSteer SteerBot(const BotView& view, const BotSteeringTuning& tuning = {});

} // namespace Dino
