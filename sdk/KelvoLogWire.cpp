/*
 * Puts key/value lists into the service's query format and measures how deeply an answer is
 * nested. BuildUrl joins base, path and the query from BuildParams, which passes each value
 * through ConvertValue. NestingDepth stands apart: it scans raw text, so a caller can refuse a
 * deep answer before parsing it.
 */
#include "sdk/KelvoLogWire.h"

#include "platform/engine/Log.h"
#include "platform/net/UrlEscape.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace Kelvo::LogWire {
// The tag follows the type held in the variant, lower case for a single value and upper case for a
// list; a plain string gets no tag, only escaping. An int32_t and an int64_t of equal value
// therefore go out differently, as "_i" and "_l".
std::string ConvertValue(const LogValue& value) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>)
                return "_i" + TextOf(value);
            else if constexpr (std::is_same_v<T, float>)
                return "_f" + TextOf(value);
            else if constexpr (std::is_same_v<T, bool>)
                return "_b" + TextOf(value);
            else if constexpr (std::is_same_v<T, int64_t>)
                return "_l" + TextOf(value);
            else if constexpr (std::is_same_v<T, double>)
                return "_d" + TextOf(value);
            else if constexpr (std::is_same_v<T, std::vector<int32_t>>)
                return "_I" + TextOf(value);
            else if constexpr (std::is_same_v<T, std::vector<float>>)
                return "_F" + TextOf(value);
            else if constexpr (std::is_same_v<T, std::vector<bool>>)
                return "_B" + TextOf(value);
            else if constexpr (std::is_same_v<T, std::vector<int64_t>>)
                return "_L" + TextOf(value);
            else if constexpr (std::is_same_v<T, std::vector<double>>)
                return "_D" + TextOf(value);
            else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                std::string out = "_S";
                for (size_t i = 0; i < v.size(); ++i) {
                    if (i) out += ';';
                    // Items are escaped one by one and joined afterwards, so the separator itself
                    // is not escaped.
                    out += Engine::EscapeQuery(v[i]);
                }
                return out;
            } else {
                return Engine::EscapeQuery(v);
            }
        },
        value);
}

// A repeated key keeps its first position but takes its last value: a=1, b=2, a=3 gives
// "a=_i3&b=_i2". The list holds pointers into keyValues, which are used up before returning.
std::string BuildParams(const KeyValues& keyValues) {
    if (keyValues.size() % 2 != 0)
        Engine::Log::Warning("Event log: odd number of key/value items; the last key is dropped");
    std::vector<std::pair<std::string, const LogValue*>> ordered;
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i + 1 < keyValues.size(); i += 2) {
        std::string key = TextOf(keyValues[i]);
        if (auto it = index.find(key); it != index.end()) {
            ordered[it->second].second = &keyValues[i + 1];
        } else {
            // The index must copy the key and note the size before the next line moves the key and
            // grows the list.
            index.emplace(key, ordered.size());
            ordered.emplace_back(std::move(key), &keyValues[i + 1]);
        }
    }
    std::string query;
    for (const auto& [key, value] : ordered) {
        if (!query.empty()) query += '&';
        query += key;
        query += '=';
        query += ConvertValue(*value);
    }
    return query;
}

std::string BuildUrl(const std::string& baseUrl, const std::string& path, const KeyValues& keyValues) {
    const std::string query = BuildParams(keyValues);
    // An empty query adds no "?", which lets SessionStart pass a path that already has one.
    return query.empty() ? baseUrl + "/" + path : baseUrl + "/" + path + "?" + query;
}

// Brackets inside strings don't count, so {"a":"[["} gives 1 and {"a":[1]} gives 2. Bracket kinds
// are not matched against each other; that is left to the parser.
int NestingDepth(std::string_view json, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : json) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote doesn't end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            // Stops at the first level past the limit; limit + 1 is enough for the caller's
            // "greater than" test.
            if (deepest > limit) return limit + 1;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

} // namespace Kelvo::LogWire
