/*
 * Measures one absence per mark: Return uses up what Leave stored, so a second Return in a row
 * gives nullopt and the same time is not reported twice.
 */
#include "framework/ui/ZuBackgroundTime.h"

#include "framework/services/ZuLocalTime.h"

#include <algorithm>

namespace ZuSdk {

void ZuBackgroundTime::Leave(double seconds) {
    timePause_ = Engine::WallClock::LocalNow();
    seconds_ = seconds;
    marked_ = true;
}

std::optional<ZuBackgroundTime::Away> ZuBackgroundTime::Return() {
    if (!marked_) return std::nullopt;
    marked_ = false;
    const double elapsed = ZuLocalTime::SecondsBetween(timePause_, Engine::WallClock::LocalNow());
    return Away{seconds_, std::max(elapsed, 0.0)};
}

} // namespace ZuSdk
