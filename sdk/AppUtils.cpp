/*
 * Reads the engine's wall clock; seconds drop the remainder, so 1999 ms gives 1.
 */
#include "sdk/AppUtils.h"

#include "platform/engine/WallClock.h"

namespace Kelvo {

int64_t AppUtils::CurrentTimeMiliseconds() { return Engine::WallClock::NowUnixMs(); }
int64_t AppUtils::CurrentTimeSeconds() { return CurrentTimeMiliseconds() / 1000; }

} // namespace Kelvo
