/*
 * Maps each bonus kind to its text key; NONE leaves the switch and shares the final return with
 * integers outside the enumeration.
 */
#include "game/data/BonusType.h"

namespace Dino {

std::string_view BonusTypeKey(BonusType type) {
    switch (type) {
        case BonusType::HEART: return "heart";
        case BonusType::LEVEL_MAX: return "level_max";
        case BonusType::EXP_X2: return "exp_x2";
        case BonusType::BOOM: return "boom";
        case BonusType::IMMORTAL: return "immortal";
        case BonusType::NONE: break;
    }
    return "none";
}

} // namespace Dino
