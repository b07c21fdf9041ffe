/*
 * Checks the text form of floating-point numbers in JSON and the way back from text to double or
 * float. Tables fix the exact notation, and sweeps over bit patterns then send values through
 * FormatJsonDouble and the nlohmann parser and compare the bits. Floats need an extra step,
 * because the parser yields a double that NarrowJsonNumberToFloat must bring back to the original
 * float. Non-finite values have no JSON number form, so they travel as quoted names read by
 * ParseJsonNonFinite.
 */
#include "platform/json/JsonNumber.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Engine::FormatJsonDouble;

// Copies the raw bytes into a type of the same size, which is well defined where a pointer cast
// would break the aliasing rules. Comparing bits also tells -0.0 from 0.0 and lets a NaN match
// itself, neither of which == can do.
template <class To, class From>
To Bits(From value) {
    static_assert(sizeof(To) == sizeof(From));
    To out;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

TEST(JsonNumberTest, FormatsDoublesInInvariantShortestNotation) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole values in plain notation keep a trailing .0, and scientific exponents carry a sign and
    // at least two digits: 0.000001 becomes 1E-06, while DBL_MAX ends in E+308.
    const Case cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0, "1.0"},
        {-2.0, "-2.0"},
        {100.0, "100.0"},
        {1.5, "1.5"},
        {123.456, "123.456"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-2.0 / 3.0, "-0.6666666666666666"},
        // Last plain decimals before the upper switch to scientific at exponent 15.
        {1e14, "100000000000000.0"},
        {123456789012345.0, "123456789012345.0"},
        {123456780000000.0, "123456780000000.0"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.234567890123456E+15"},
        {1e21, "1E+21"},
        {-1.5e300, "-1.5E+300"},
        {DBL_MAX, "1.7976931348623157E+308"},
        // Lower switch: exponent -5 is still plain, -6 is not.
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {0.000001, "1E-06"},
        {1e-7, "1E-07"},
        {1.5e-7, "1.5E-07"},
        {-2.5e-10, "-2.5E-10"},
        {DBL_MIN, "2.2250738585072014E-308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatJsonDouble(c.value), c.text);
    }
}

TEST(JsonNumberTest, FormatsFloatsFromTheirOwnShortestDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // The digits are the fewest that identify the value among floats, not among doubles. One third
    // as a float prints as 0.33333334, whereas the same value treated as a plain double would need
    // 0.3333333432674408.
    const Case cases[] = {
        {0.1f, "0.1"},
        {-0.0f, "-0.0"},
        {3.0f, "3.0"},
        {16777216.0f, "16777216.0"},
        {1.0f / 3.0f, "0.33333334"},
        {123456.789f, "123456.79"},
        {3.14159f, "3.14159"},
        {1e15f, "1E+15"},
        {1e-7f, "1E-07"},
        {FLT_MAX, "3.4028235E+38"},
        {FLT_MIN, "1.1754944E-38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatJsonDouble(c.value), c.text);
        // Stored in a JSON value the float is a double; it must still print the same way.
        EXPECT_EQ(FormatJsonDouble(Engine::WidenFloatForJson(c.value)), c.text);
    }
}

TEST(JsonNumberTest, NonFiniteValuesBecomeQuotedNamesThatParseBack) {
    struct Case {
        double value;
        const char* token;
    };
    // The sign of a NaN is dropped in the text, while the sign of an infinity is kept.
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), "\"NaN\""},
        {-std::numeric_limits<double>::quiet_NaN(), "\"NaN\""},
        {std::numeric_limits<double>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<double>::infinity(), "\"-Infinity\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(FormatJsonDouble(c.value), c.token);
        EXPECT_EQ(FormatJsonDouble(static_cast<float>(c.value)), c.token);

        const std::string name = nlohmann::json::parse(c.token).get<std::string>();
        const std::optional<double> back = Engine::ParseJsonNonFinite(name);
        ASSERT_TRUE(back.has_value());
        // A NaN never equals itself, so bits are compared; fabs removes the sign, which the NaN
        // text does not carry.
        EXPECT_EQ(Bits<std::uint64_t>(std::fabs(*back)), Bits<std::uint64_t>(std::fabs(c.value)));
    }
    // Names must match exactly: other letter case, a plus sign or a trailing space is refused.
    for (const char* other : {"nan", "inf", "+Infinity", "Infinity ", ""}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(Engine::ParseJsonNonFinite(other).has_value());
    }
}

// Through the same parser the record reader uses: the value comes back bit for bit, and the
// text reads as a JSON float (never an integer) so a reader can tell the field kinds apart.
TEST(JsonNumberTest, DoubleTextRoundTripsThroughTheParser) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than random values spread the samples over the whole exponent range.
        // Patterns that happen to be NaN or infinity are skipped, as their text is a string and
        // not a number.
        const double value = Bits<double>(random());
        if (!std::isfinite(value)) continue;
        const std::string text = FormatJsonDouble(value);
        SCOPED_TRACE(text);
        const nlohmann::json parsed = nlohmann::json::parse(text);
        ASSERT_TRUE(parsed.is_number_float());
        ASSERT_EQ(Bits<std::uint64_t>(parsed.get<double>()), Bits<std::uint64_t>(value));
    }
}

TEST(JsonNumberTest, FloatTextRoundTripsThroughTheParser) {
    // 7.038531e-26 is a float that a plain double-to-float cast rounds to its neighbour.
    const std::uint32_t doubleRoundingVictim = 0x15ae43fdu;
    ASSERT_EQ(FormatJsonDouble(Bits<float>(doubleRoundingVictim)), "7.038531E-26");

    auto check = [](std::uint32_t bits) {
        const float value = Bits<float>(bits);
        if (!std::isfinite(value)) return;
        const std::string text = FormatJsonDouble(value);
        SCOPED_TRACE(text);
        const nlohmann::json parsed = nlohmann::json::parse(text);
        ASSERT_TRUE(parsed.is_number_float());
        // Parsing has already rounded the text once, to a double. Narrowing must not let a second
        // rounding move the result to a neighbouring float.
        const std::optional<float> back = Engine::NarrowJsonNumberToFloat(parsed.get<double>());
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(Bits<std::uint32_t>(*back), bits);
    };
    check(doubleRoundingVictim);
    // Setting the top bit gives the same magnitude with a negative sign.
    check(doubleRoundingVictim | 0x80000000u);
    // The counter is 64 bits wide so that it can pass 0xFFFFFFFF and end the loop; a 32-bit
    // counter would wrap and never stop.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) check(static_cast<std::uint32_t>(bits));
}

TEST(JsonNumberTest, NarrowingToFloatHandlesTheEdgesOfTheRange) {
    // As a double, 3.4028235e38 lies slightly above FLT_MAX, so a bare comparison with FLT_MAX
    // would refuse the very text that FLT_MAX prints as.
    EXPECT_EQ(Engine::NarrowJsonNumberToFloat(3.4028235e38), FLT_MAX);
    EXPECT_FALSE(Engine::NarrowJsonNumberToFloat(3.5e38).has_value());
    EXPECT_FALSE(Engine::NarrowJsonNumberToFloat(-1e300).has_value());

    // Too small is not an error, unlike too large: the value becomes a zero that keeps its sign.
    // The signbit check is needed because -0.0f == 0.0f.
    const std::optional<float> tiny = Engine::NarrowJsonNumberToFloat(-1e-300);
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(*tiny, 0.0f);
    EXPECT_TRUE(std::signbit(*tiny));

    // NaN and infinities pass through as themselves; only finite values beyond the float range
    // give no result.
    EXPECT_TRUE(std::isnan(*Engine::NarrowJsonNumberToFloat(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(Engine::NarrowJsonNumberToFloat(-std::numeric_limits<double>::infinity()),
              -std::numeric_limits<float>::infinity());
}

} // namespace
