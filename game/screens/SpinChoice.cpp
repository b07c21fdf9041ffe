/*
 * Picks the wheel segment from a draw passed in, so the choice itself is repeatable;
 * RandomSpinDraw supplies the chance.
 */
#include "game/screens/SpinChoice.h"

#include "platform/engine/Random.h"

#include <cstddef>

namespace Dino {

int ChooseSpinSegment(const std::vector<float>& rates, double totalKill, int frenzyUnlock, SpinDraw draw) {
    const int n = int(rates.size());
    if (n < 2) return 0;
    if (totalKill >= frenzyUnlock) {
        float sum = 0;
        for (int i = 0; i < n; ++i) {
            sum += rates[std::size_t(i)];
            // With rates 10, 20, 70 and r = 25 the sums run 10, 30, so segment 1 wins.
            if (sum > draw.r) return i;
        }
        return 1;
    }
    if (totalKill <= 10) return n - 1;
    return draw.other ? n - 2 : n - 1;
}

SpinDraw RandomSpinDraw() {
    SpinDraw draw;
    draw.r = Engine::Random::Range(0.0f, 100.0f);
    // The integer range excludes its upper bound, giving 0 or 1.
    draw.other = Engine::Random::Range(0, 2) == 1;
    return draw;
}

} // namespace Dino
