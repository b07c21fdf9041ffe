#pragma once
// Kinds of bonus pickup. Saved and authored as their integer values.

#include <string_view>

namespace Dino {

enum class BonusType : int {
    NONE = 0,
    HEART = 1,     // refills a heart (instant)
    LEVEL_MAX = 2, // giant form that eats every dinosaur (timed)
    EXP_X2 = 3,    // double EXP (timed)
    BOOM = 4,      // eats every enemy in the arena (instant)
    IMMORTAL = 5,  // shield (timed)
};

// The name in lower case, as ad placements' parameters and analytics events carry it
// ("exp_x2"); "none" for NONE and values outside the enumeration.
std::string_view BonusTypeKey(BonusType type);

} // namespace Dino
