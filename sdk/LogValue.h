#pragma once
// The values of the SDK's flat key/value arrays (key, value, key, value, ...). Keys are turned
// into text with their ordinary text form; values keep their type, which decides how the
// event-log client encodes them. Enumerations go in as their names (strings).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Kelvo {

using LogValue =
    std::variant<int32_t, float, bool, int64_t, double, std::vector<int32_t>, std::vector<float>, std::vector<bool>,
                 std::vector<int64_t>, std::vector<double>, std::vector<std::string>, std::string>;
using KeyValues = std::vector<LogValue>;

// Ordinary text: decimal integers, shortest round-trip floats ("0.5", "1E+20"), "True"/"False",
// strings as they are, array elements joined by ";".
std::string TextOf(const LogValue& value);
std::string TextOf(float value);
std::string TextOf(double value);

} // namespace Kelvo
