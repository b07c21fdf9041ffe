/*
 * Turns log values into plain text by choosing a conversion from the type held in the variant.
 * Arrays go through Join, which wraps each element in a LogValue and calls TextOf again, so
 * elements read exactly like single values.
 */
#include "sdk/LogValue.h"

#include <charconv>
#include <cmath>

namespace Kelvo {
namespace {

template <class F>
std::string FloatText(F value) {
    // Non-finite values are named here, before to_chars could write its own spellings for them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    // to_chars writes a small exponent sign, so "1e+20" becomes "1E+20".
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

template <class T>
std::string Join(const std::vector<T>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ';';
        // The cast fixes the element type, so the variant picks the alternative for T.
        out += TextOf(LogValue(static_cast<T>(items[i])));
    }
    return out;
}

} // namespace

std::string TextOf(float value) { return FloatText(value); }
std::string TextOf(double value) { return FloatText(value); }

std::string TextOf(const LogValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                return FloatText(v);
            else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else
                return Join(v);
        },
        value);
}

} // namespace Kelvo
