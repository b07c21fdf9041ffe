// Easing curves: exact ends, known values, and the relations between the In, Out and InOut
// forms of each family (which catch a formula copied into the wrong slot).

#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Engine::Ease;
using Engine::EaseValue;

namespace {

// The three forms of one curve, grouped so that tests can derive what one form should return from
// another.
struct Family {
    Ease in, out, inOut;
};

// Linear has no row: the InOut test wants a value strictly below t at 0.2, which a straight line
// cannot give.
constexpr Family kFamilies[] = {
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},          {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},       {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},          {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},          {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

// Mirrored about 0.5, so 1 - t of a sample is again a sample, give or take rounding. The ends are
// left out because they have an exact test of their own.
constexpr float kSamples[] = {0.05f, 0.2f, 0.35f, 0.5f, 0.65f, 0.8f, 0.95f};

std::string Name(Ease e) { return std::string(Engine::EaseName(e)); }

// Back and Elastic leave the 0 to 1 range between their ends: InBack is about -0.088 at 0.5 and
// OutBack about 1.088. The range test skips what is listed here, so a new curve of that sort has
// to be added.
bool Overshoots(Ease e) {
    return e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack || e == Ease::InElastic ||
           e == Ease::OutElastic || e == Ease::InOutElastic;
}

} // namespace

TEST(Ease, EveryCurveIsExactAtBothEndsAndClampsOutside) {
    // An empty list would let the loop below pass without checking a single curve.
    ASSERT_FALSE(Engine::AllEases().empty());
    for (Ease e : Engine::AllEases()) {
        SCOPED_TRACE(Name(e));
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
        // NaN compares false with everything, so a clamp made of plain comparisons can let it
        // through. It has to read as the start of the curve.
        EXPECT_EQ(EaseValue(e, std::nanf("")), 0.0f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The rows can be worked by hand. InOutQuad at 0.25 is half of InQuad at 0.5, so 0.25 / 2 =
    // 0.125, and InBounce at 0.5 is 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},    {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},       {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},     {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.1339746f},      {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},     {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.25f, 0.47265625f}, {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.ease) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, OutIsInPlayedBackwards) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(Name(f.in));
        // For the quadratic pair at t = 0.2, In(0.8) is 0.64, so Out(0.2) must be 0.36.
        for (float t : kSamples) EXPECT_NEAR(EaseValue(f.out, t), 1.0f - EaseValue(f.in, 1.0f - t), 1e-5f) << t;
    }
}

TEST(Ease, InOutIsSymmetricAboutItsMidpoint) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(Name(f.inOut));
        EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-5f);
        // For InOutQuad, 0.08 at t = 0.2 and 0.92 at t = 0.8 add up to 1.
        for (float t : kSamples) EXPECT_NEAR(EaseValue(f.inOut, t) + EaseValue(f.inOut, 1.0f - t), 1.0f, 1e-5f) << t;
        // The first half eases in: it stays below the straight line.
        EXPECT_LT(EaseValue(f.inOut, 0.2f), 0.2f);
    }
}

TEST(Ease, CurvesWithoutOvershootStayInRange) {
    for (Ease e : Engine::AllEases()) {
        if (Overshoots(e)) continue;
        SCOPED_TRACE(Name(e));
        for (int i = 1; i < 100; ++i) {
            const float v = EaseValue(e, i / 100.0f);
            EXPECT_GE(v, 0.0f) << i;
            EXPECT_LE(v, 1.0f) << i;
        }
    }
}

TEST(Ease, NamesMatchTheirCurves) {
    struct Case {
        Ease ease;
        const char* name;
    };
    // The last row casts a number that belongs to no curve, which must give "?".
    const Case cases[] = {{Ease::Linear, "Linear"},
                          {Ease::OutQuart, "OutQuart"},
                          {Ease::InOutExpo, "InOutExpo"},
                          {Ease::InOutBounce, "InOutBounce"},
                          {static_cast<Ease>(999), "?"}};
    for (const Case& c : cases) EXPECT_EQ(Engine::EaseName(c.ease), c.name);
}
