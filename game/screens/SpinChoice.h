#pragma once
// Which wheel segment the lucky spin lands on. Experienced players (totalKill at or above
// the remote frenzyUnlock) draw by the segments' weights; new players are steered to the
// last segments, which the wheel's template gives the best starting levels.

#include <vector>

namespace Dino {

struct SpinDraw {
    float r = 0;        // uniform in [0, 100]
    bool other = false; // a fair coin: a new player past 10 kills gets the second-last segment
};

// Experienced: the first segment whose running sum of `rates` exceeds draw.r, else segment 1
// (weights that never exceed r). New: n − 1 while totalKill ≤ 10, else n − 1, or n − 2 when
// draw.other. Fewer than two segments: 0.
int ChooseSpinSegment(const std::vector<float>& rates, double totalKill, int frenzyUnlock, SpinDraw draw);

// A draw from the engine's random generator.
SpinDraw RandomSpinDraw();

} // namespace Dino
