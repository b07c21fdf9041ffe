#pragma once
// The engine's one random generator (xoshiro128**), seedable for reproducible runs.
// Float ranges include both ends; integer ranges exclude the upper end.

#include <cstdint>

namespace Engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included; min > max gives a value in [max, min].
    static float Range(float min, float max);
    // Uniform in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    static uint32_t NextUInt();

    // Maps 32 random bits onto [0, 1] with both ends reachable (exposed for tests).
    static float UnitFloatFromBits(uint32_t bits);
};

} // namespace Engine
