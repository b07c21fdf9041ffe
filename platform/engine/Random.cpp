/*
 * Keeps one process-wide state of four words that NextUInt advances; the float and integer ranges
 * both draw from it, so an extra draw anywhere shifts the values that follow. Until InitState is
 * called, the sequence starts from fixed words and repeats from run to run.
 */
#include "platform/engine/Random.h"

namespace Engine {
namespace {

struct RandomState {
    uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
};

RandomState& Rng() {
    static RandomState st;
    return st;
}

// k must lie in 1 to 31, since a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

} // namespace

void Random::InitState(uint32_t seed) {
    uint64_t x = seed;
    // SplitMix advances x before mixing, so even seed 0 is mixed from a nonzero value. Four zero
    // words would leave the generator stuck at zero.
    for (uint32_t& word : Rng().s) word = SplitMix(x);
}

uint32_t Random::NextUInt() {
    uint32_t* s = Rng().s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::UnitFloatFromBits(uint32_t bits) {
    // 24 bits fit a float's mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::value() { return UnitFloatFromBits(NextUInt()); }

float Random::Range(float min, float max) {
    float t = value();
    if (t >= 1.0f) return max; // exact upper end despite rounding in the lerp
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widening to 64 bits first keeps the subtraction from overflowing, even from INT_MIN to
    // INT_MAX. For Range(1, 7), span is 6 and limit 4294967292: the top four draws are retried,
    // and r % 6 + 1 gives 1 to 6.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

} // namespace Engine
