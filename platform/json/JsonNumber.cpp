/*
 * Formats doubles and floats as JSON text with the fewest digits that read back to the same value,
 * and converts between the two widths by way of that text. to_chars supplies the shortest
 * scientific form, and Layout rearranges it into plain or exponent notation. Non-finite values
 * branch off before this step.
 */
#include "platform/json/JsonNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace Engine {

namespace {

// Longest shortest-scientific text: "-1.7976931348623157e+308" is 24 characters.
constexpr std::size_t kScratchSize = 32;

// JSON has no literal for these values, so they are written as quoted strings; ParseJsonNonFinite
// expects the names without the quotes.
std::string FormatNonFinite(double value) {
    if (std::isnan(value)) return "\"NaN\"";
    return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
}

// Lays out to_chars' shortest scientific text ("-d.ddde+XX") in the engine's notation.
std::string Layout(std::string_view scientific) {
    std::string out;
    std::size_t pos = 0;
    if (scientific[pos] == '-') {
        out += '-';
        ++pos;
    }
    std::string digits;
    // "1.25e+02" leaves the digits "125" and the exponent 2.
    for (; pos < scientific.size() && scientific[pos] != 'e'; ++pos)
        if (scientific[pos] != '.') digits += scientific[pos];
    // from_chars accepts a minus sign but no plus, so a '+' is skipped.
    int exponent = 0;
    // The exponent is produced by to_chars itself, so it always parses.
    std::from_chars(scientific.data() + pos + 1 + (scientific[pos + 1] == '+'), scientific.data() + scientific.size(),
                    exponent);

    // Exponents from -5 to 14 are written plainly: 1e-5 gives "0.00001", while 1e15 gives "1E+15"
    // and 1.5e-7 gives "1.5E-07".
    if (exponent < -5 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // Digits "12" with exponent 3 give "1200.0", and "125" with exponent 1 gives "12.5". The ".0"
    // keeps whole values recognisable as floating point.
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
        out += ".0";
    } else {
        out.append(digits, 0, integerDigits);
        out += '.';
        out.append(digits, integerDigits);
    }
    return out;
}

// The returned view points into `buffer`, which must outlive it.
template <class Float>
std::string_view ShortestScientific(Float value, char (&buffer)[kScratchSize]) {
    const auto result = std::to_chars(buffer, buffer + kScratchSize, value, std::chars_format::scientific);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

} // namespace

std::string FormatJsonDouble(double value) {
    if (!std::isfinite(value)) return FormatNonFinite(value);
    char buffer[kScratchSize];
    return Layout(ShortestScientific(value, buffer));
}

// Works from the float's own shortest digits: 0.1f gives "0.1", where widening it first would give
// "0.10000000149011612".
std::string FormatJsonDouble(float value) {
    if (!std::isfinite(value)) return FormatNonFinite(value);
    char buffer[kScratchSize];
    return Layout(ShortestScientific(value, buffer));
}

std::optional<double> ParseJsonNonFinite(std::string_view name) {
    if (name == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (name == "Infinity") return std::numeric_limits<double>::infinity();
    if (name == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

// Gives the double nearest to the float's decimal text, so 0.1f becomes 0.1.
double WidenFloatForJson(float value) {
    if (!std::isfinite(value)) return value;
    // At most 9 significant digits, so the nearest double has the same shortest digits.
    char buffer[kScratchSize];
    const std::string_view text = ShortestScientific(value, buffer);
    double wide = 0;
    std::from_chars(text.data(), text.data() + text.size(), wide);
    return wide;
}

std::optional<float> NarrowJsonNumberToFloat(double value) {
    if (!std::isfinite(value)) return static_cast<float>(value);
    // The double's shortest digits are the decimal it was read from, so reading them as a float
    // rounds once, from the original text.
    char buffer[kScratchSize];
    const std::string_view text = ShortestScientific(value, buffer);
    float narrow = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), narrow);
    // from_chars reports overflow and underflow alike, so the magnitude tells them apart: 1e-60
    // becomes a zero with its sign kept, and 1e39 has no float and yields nullopt.
    if (result.ec == std::errc::result_out_of_range) {
        if (std::fabs(value) < 1) return std::copysign(0.0f, static_cast<float>(value));
        return std::nullopt;
    }
    return narrow;
}

} // namespace Engine
