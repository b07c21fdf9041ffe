#pragma once
// Fixed gameplay constants.

namespace Dino {

struct GameConfig {
    static constexpr float TIME_IMMORTAL_REVIVE = 2.0f;    // shield after a revive, seconds
    static constexpr float TIME_BONUS_MIN = 10.0f;         // first bonus delay; lower bound of the bonus interval, s
    static constexpr float TIME_BONUS_MAX = 15.0f;         // upper bound of the bonus interval, s
    static constexpr float SPECIAL_MONSTER_SPEED = 4.0f;   // speed factor of a special enemy
    static constexpr float BONUS_MOVE_SPEED = 0.25f;       // travel speed of a bonus item, units/s
    static constexpr float GOLD_BREAKTHROUGH_RATE = 20.0f; // gold per offered breakthrough level
};

} // namespace Dino
