#pragma once
// States of the boss (DinoMax1).

namespace Dino {

enum class DinoMaxState : int {
    APPEAR = 0, // walking in to its target point
    PREATK = 1, // standing, aiming at the player
    ATK = 2,    // charging along the locked direction
    STUN = 3,   // dazed after hitting a wall
};

} // namespace Dino
