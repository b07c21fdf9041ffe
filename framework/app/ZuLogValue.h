#pragma once
// The framework's flat key/value arrays (key, value, key, value, ...) for analytics events.
// Keys are text; values keep their type, so the collector can encode numbers as numbers.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ZuSdk {

using ZuLogValue = std::variant<int32_t, int64_t, float, double, bool, std::string>;
using ZuKeyValues = std::vector<ZuLogValue>;

// The value as JSON (numbers stay numbers, text stays text).
nlohmann::ordered_json ToJson(const ZuLogValue& value);
// The array as a JSON array in the same order.
nlohmann::ordered_json ToJson(const ZuKeyValues& values);

} // namespace ZuSdk
