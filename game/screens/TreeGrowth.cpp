/*
 * Maps the remaining growing time to a drawing and a delay until the next look.
 */
#include "game/screens/TreeGrowth.h"

namespace Dino {

TreeGrowth GrowingTree(double secondsLeft, double growTime) {
    // Also keeps the division below from meeting zero.
    if (!(growTime > 0)) return {kTreeRipe, 1};
    const double grown = (growTime - secondsLeft) / growTime;
    if (grown < 0.5) {
        const double untilHalf = secondsLeft - 0.5 * growTime;
        return {kTreeSapling, untilHalf < 0 ? 1.0f : float(untilHalf)};
    }
    // With 200 of 600 s left, grown is about 0.67: the growing stage, rechecked in 200 s.
    if (grown < 1) return {kTreeGrowing, float(secondsLeft)};
    return {kTreeRipe, 1};
}

} // namespace Dino
