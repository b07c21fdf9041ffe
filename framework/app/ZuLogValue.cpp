/*
 * Converts log values to JSON by the type each one holds, and a key-value list to one flat array
 * in the same order.
 */
#include "framework/app/ZuLogValue.h"

namespace ZuSdk {

nlohmann::ordered_json ToJson(const ZuLogValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

nlohmann::ordered_json ToJson(const ZuKeyValues& values) {
    // Created as an array so that an empty list gives [] and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const ZuLogValue& v : values) out.push_back(ToJson(v));
    return out;
}

} // namespace ZuSdk
