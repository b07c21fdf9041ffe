#pragma once
// Wall-clock time for the SDK (the engine's WallClock, so tests and scripts can move it).

#include <cstdint>

namespace Kelvo {

class AppUtils {
public:
    // Milliseconds since 1970-01-01 00:00 UTC.
    static int64_t CurrentTimeMiliseconds();
    // CurrentTimeMiliseconds() / 1000.
    static int64_t CurrentTimeSeconds();
};

} // namespace Kelvo
