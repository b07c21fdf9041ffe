#pragma once
// Builds a record from key=value text pairs (the configuration resource, remote values): every
// key that names a field of the record's JSON table is converted to the field's type, the whole
// text or nothing ("12abc" is not 12). Booleans are true or false (any letter case); numbers
// must be finite. A value that does not convert leaves that field at its default and is logged
// (naming the key, and the value for non-text fields); the other keys still apply. Keys that
// name no field are ignored. Fields of other types (records, lists) are not set from text.

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Kelvo {

using TextPairs = std::map<std::string, std::string, std::less<>>;

// Pairs of "key=value" lines split at line feeds: a line holding exactly one "=" gives a key
// and a value, both trimmed of blanks, tabs and carriage returns; other lines and lines with an
// empty key are ignored. A key given again is ignored with a log line (the first one counts).
TextPairs ParseKeyValueLines(std::string_view text, std::string_view source);

std::optional<bool> ParseBoolText(std::string_view text);
std::optional<int> ParseIntText(std::string_view text);
std::optional<float> ParseFloatText(std::string_view text);

template <class Record>
void ApplyTextPairs(Record& record, const TextPairs& pairs, std::string_view source) {
    Engine::ForEachJsonField(record, [&](std::string_view name, auto& field) {
        using T = std::decay_t<decltype(field)>;
        auto it = pairs.find(name);
        if (it == pairs.end()) return;
        const std::string& text = it->second;
        auto fail = [&](const char* type) {
            Engine::Log::Warning(std::string(source) + ": '" + std::string(name) + "' = '" + text + "' is not " + type +
                                 "; keeping its default");
        };
        if constexpr (std::is_same_v<T, std::string>) {
            field = text;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (auto v = ParseBoolText(text))
                field = *v;
            else
                fail("true or false");
        } else if constexpr (std::is_same_v<T, int>) {
            if (auto v = ParseIntText(text))
                field = *v;
            else
                fail("an integer");
        } else if constexpr (std::is_same_v<T, float>) {
            if (auto v = ParseFloatText(text))
                field = *v;
            else
                fail("a number");
        }
    });
}

} // namespace Kelvo
