#pragma once
// Which drawing of the gold tree a growing tree shows, and when to look again. A tree is a
// sapling for the first half of its growing time and a leafy tree for the second half; the
// next look falls on the moment that changes (half time, then ripeness).
//
//   TreeGrowth g = GrowingTree(400, 600); // 200 s in: {kTreeSapling, 100}
//
// Only for a tree still growing (secondsLeft > 0); a ripe tree is LTreeGold::LoadTree's.

namespace Dino {

// Indices into LTreeGold::goTrees.
inline constexpr int kTreeEmpty = 0;
inline constexpr int kTreeSapling = 1;
inline constexpr int kTreeGrowing = 2;
inline constexpr int kTreeRipe = 3;

struct TreeGrowth {
    int stage;          // kTreeSapling … kTreeRipe
    float recheckAfter; // real seconds until the drawing may change (at least 1 s late when overdue)
};

// `secondsLeft` of `growTime` seconds. A tree without a growing time counts as grown.
TreeGrowth GrowingTree(double secondsLeft, double growTime);

} // namespace Dino
