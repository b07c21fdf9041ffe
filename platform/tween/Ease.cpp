/*
 * Computes easing curves from closed formulas and lists them by value and by name. EaseValue
 * settles the two ends itself and passes only the open interval to Interior, which picks the
 * formula. The tables behind AllEases and EaseName follow the enum's order, which a compile-time
 * check ties to kAll.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;            // ~10% overshoot
constexpr float kBackInOut = kBack * 1.525f; // the same overshoot for each half
constexpr float kElastic = 2 * kPi / 3;      // period 0.3
// InOutElastic multiplies t by 20, so one swing takes 4.5 / 20 = 0.225 of the progress.
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas that meet at 1, where t is 1/d, 2/d and 2.5/d; n is d squared, which makes the
// first one arrive at exactly 1. Each later branch shifts t to the middle of its arc and adds that
// arc's lowest value. For t = 0.5 the second branch gives 7.5625 * (-0.04545)^2 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Only called with 0 < t < 1; the ends are fixed by EaseValue.
float Interior(Ease ease, float t) {
    using std::pow;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The InOut curves run the In shape at half size up to the middle and its mirror image
        // after it: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - pow(1 - t, 3.0f);
        // The factor makes the halves meet at 0.5: 4 * 0.5^3 here, and likewise 8 for the fourth
        // power and 16 for the fifth.
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * pow(t, 4.0f) : 1 - pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return pow(t, 5.0f);
        case Ease::OutQuint: return 1 - pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * pow(t, 5.0f) : 1 - pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        // Close to t = 0 this is about 2^-10, or 0.001, so the curve leaves the fixed 0 with a
        // tiny step.
        case Ease::InExpo: return pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - pow(2.0f, -10 * t);
        case Ease::InOutExpo: return t < 0.5f ? pow(2.0f, 20 * t - 10) / 2 : (2 - pow(2.0f, -20 * t + 10)) / 2;
        // A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2.
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - pow(-2 * t + 2, 2.0f)) + 1) / 2;
        // Negative until t is about 0.63, where the cubic term overtakes the square; t = 0.5 gives
        // about -0.088.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: return 1 + (kBack + 1) * pow(t - 1, 3.0f) + kBack * pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : (pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic: return -pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
        // The power shrinks the swing as t grows, and the 0.75 shift starts the sine at -1, so the
        // curve leaves from 1 * -1 + 1 = 0.
        case Ease::OutElastic: return pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                            : (pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Two half-size bounces, the first one mirrored: t = 0.25 gives (1 - 0.765625) / 2, about
        // 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t; // an out-of-range enum value behaves as Linear
}

constexpr std::array kAll = {
    Ease::Linear,      Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,  Ease::OutCubic,
    Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,  Ease::OutQuint,
    Ease::InOutQuint,  Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

// Names must stand in the enum's order, since EaseName looks them up by position. The size comes
// from kAll, so a surplus name does not compile.
constexpr std::array<std::string_view, kAll.size()> kNames = {
    "Linear",    "InQuad",     "OutQuad",    "InOutQuad",    "InCubic",    "OutCubic",  "InOutCubic",  "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",    "OutQuint",     "InOutQuint", "InSine",    "OutSine",     "InOutSine",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

// kAll and kNames are indexed by the enum's value; a curve added out of order breaks the build.
constexpr bool IndexedByValue() {
    for (size_t i = 0; i < kAll.size(); ++i)
        if (static_cast<size_t>(kAll[i]) != i) return false;
    // Ties the end of the table to InOutBounce; a curve appended after it in kAll needs this line
    // changed too.
    return kAll.back() == Ease::InOutBounce;
}
static_assert(IndexedByValue());

} // namespace

float EaseValue(Ease ease, float t) {
    // Fixed ends: several formulas (Back, Expo) miss 0 or 1 by a rounding error, and a tween
    // must land exactly on its end value. The negated test also sends NaN to 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return Interior(ease, t);
}

std::span<const Ease> AllEases() { return kAll; }

std::string_view EaseName(Ease ease) {
    // A negative value turns into a huge size_t, so the one bound check below covers both sides.
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

} // namespace Engine
