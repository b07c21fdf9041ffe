#pragma once
// Kinds of bonus pickup. Saved and authored as their integer values.

namespace Dino {

enum class BonusType : int {
    NONE = 0,
    HEART = 1,     // refills a heart (instant)
    LEVEL_MAX = 2, // giant form that eats every dinosaur (timed)
    EXP_X2 = 3,    // double EXP (timed)
    BOOM = 4,      // eats every enemy in the arena (instant)
    IMMORTAL = 5,  // shield (timed)
};

} // namespace Dino
