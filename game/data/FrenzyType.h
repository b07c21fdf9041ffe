#pragma once
// Kinds of frenzy. Authored, and sent by remote configuration, as their integer values.

namespace Dino {

enum class FrenzyType : int {
    NONE = 0,
    CRAZY_DINO = 1,  // a rush from every spawn point
    METEOR_RAIN = 2, // meteors aimed at the player
    DINO_CIRCLE = 3, // dinosaurs pouring out of a portal
    DINO_BOSS = 4,   // a boss that charges the player
};

} // namespace Dino
