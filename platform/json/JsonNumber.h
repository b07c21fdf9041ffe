#pragma once
// Number text for the engine's JSON output: invariant (no locale), shortest round-trip digits,
// so that saved files are byte-identical across machines and runs.
//
// Format: the shortest digits that read back to the same value (std::to_chars), laid out as
//   - plain decimal when the decimal exponent is in [-5, 15):  0.0001, 0.00001, 123456789012345.0
//   - otherwise scientific, capital E, explicit sign, at least two exponent digits:
//     1E+15, 1.5E-07, 1.7976931348623157E+308
// and ".0" appended when the text would otherwise look like an integer (0 -> 0.0, -2 -> -2.0,
// -0.0 -> -0.0), so a reader can tell a float field from an int field by the text alone.
//
// NaN and the infinities have no JSON number form. They are written as the JSON *strings*
// "NaN", "Infinity" and "-Infinity" (quotes included in the returned token); the record reader
// accepts exactly those strings back for float and double fields. The sign of a NaN is lost.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Returns a complete JSON token: a number, or a quoted string for non-finite values.
std::string FormatJsonDouble(double value);
// Uses the float's own shortest digits: 0.1f -> "0.1", not the digits of its double widening.
std::string FormatJsonDouble(float value);

// The value named by "NaN", "Infinity" or "-Infinity" (case-sensitive, unquoted); nullopt for
// any other text.
std::optional<double> ParseJsonNonFinite(std::string_view name);

// Floats travel through JSON documents as doubles (nlohmann has no float type). These two keep
// a float's identity across that trip:
//
// The double whose shortest digits equal the float's shortest digits (0.1f -> 0.1), so that
// the stored value prints as the float would. Non-finite values pass through.
double WidenFloatForJson(float value);

// The float nearest to the decimal that `value` was read from, assuming that decimal had at
// most 15 significant digits (true of everything FormatJsonDouble(float) writes). A plain cast
// rounds twice and gets a few floats wrong (7.038531e-26 becomes its neighbour). Magnitudes too
// small for a float give a signed zero; nullopt when the magnitude is too large for a float.
// Non-finite values pass through.
std::optional<float> NarrowJsonNumberToFloat(double value);

} // namespace Engine
