#pragma once
// Records (plain structs) to and from JSON by member name, for save files and server replies.
//
// Declaring a record: a static constexpr member function returning the field table, in the
// order the keys are to be written:
//
//     struct UserSkin {
//         int id = 0;
//         double progress = 0;
//         std::optional<std::string> note;
//         static constexpr auto JsonFields()
//         {
//             return std::make_tuple(Engine::JsonField("id", &UserSkin::id),
//                                    Engine::JsonField("progress", &UserSkin::progress),
//                                    Engine::JsonField("note", &UserSkin::note));
//         }
//     };
//
// For a type that cannot be edited, specialise Engine::JsonRecordFields<T> with the same
// static function instead; a specialisation wins over a member table. Names must be unique
// within a record (checked at compile time), and members may belong to a base of the record.
//
// Member types: bool; any integer type; enums (as their integer value); float; double;
// std::string; records; std::optional<T> (nullopt <-> null); std::vector<T>;
// std::map<std::string, T> and std::map<Integer, T> (keys written as decimal strings).
// These also work as the top-level type, e.g. std::vector<Record>.
//
// Writing: compact, keys in table order, numbers as in JsonNumber.h (so float and double NaN or
// infinity become the strings "NaN", "Infinity", "-Infinity"), strings as in JsonText.h.
//
// Reading rules:
//   - unknown keys are ignored; a missing key leaves the member as it was, so the defaults of a
//     freshly constructed record survive. Vectors and maps are replaced whole, their elements
//     starting from default-constructed values; an engaged optional record is read into in place.
//   - float/double fields take any JSON number, and the three non-finite strings above.
//   - integer and enum fields take integers, and numbers with no fraction (3.0, 1e2); a fraction
//     or a value outside the member type's range is an error. Enum values are not checked
//     against the enumerators.
//   - null is accepted only by std::optional members; a wrong type is an error.
//   - errors read "<JSON pointer>: <what>", e.g. "/skins/2/progress: expected a number, got
//     string"; the document root is "/". Nesting deeper than kMaxJsonReadDepth is an error, so
//     recursive record types cannot exhaust the stack on hostile input.
//   - on any error the target is left exactly as it was.
// No function here throws, except on allocation failure.

#include <array>
#include <charconv>
#include <concepts>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/JsonNumber.h"
#include "platform/json/JsonText.h"

namespace Engine {

// One entry of a field table: the JSON key and the member it maps to.
template <class Record, class Member>
struct JsonField {
    std::string_view name;
    Member Record::*member;

    constexpr JsonField(std::string_view fieldName, Member Record::*pointer) : name(fieldName), member(pointer) {}
};

// Specialise with `static constexpr auto JsonFields()` for types that cannot carry their own table.
template <class T>
struct JsonRecordFields {};

template <class T>
concept JsonRecord = requires {
    JsonRecordFields<T>::JsonFields();
}
|| requires { T::JsonFields(); };

// Outcome of a read. `error` is empty when ok.
struct JsonResult {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
};

inline constexpr int kMaxJsonReadDepth = 256;

namespace JsonDetail {

template <JsonRecord T>
constexpr auto FieldTable() {
    if constexpr (requires { JsonRecordFields<T>::JsonFields(); })
        return JsonRecordFields<T>::JsonFields();
    else
        return T::JsonFields();
}

template <class T, class Table>
inline constexpr bool kFieldsBelongTo = false;
template <class T, class... Records, class... Members>
inline constexpr bool kFieldsBelongTo<T, std::tuple<JsonField<Records, Members>...>> = (std::is_base_of_v<Records, T> &&
                                                                                        ...);

template <class T>
consteval bool FieldNamesUnique() {
    return std::apply(
        [](const auto&... fields) {
            const std::array<std::string_view, sizeof...(fields)> names{fields.name...};
            for (std::size_t i = 0; i < names.size(); ++i)
                for (std::size_t j = i + 1; j < names.size(); ++j)
                    if (names[i] == names[j]) return false;
            return true;
        },
        FieldTable<T>());
}

template <class T>
constexpr void CheckFieldTable() {
    static_assert(kFieldsBelongTo<T, decltype(FieldTable<T>())>,
                  "JsonFields() must return std::make_tuple(JsonField(name, &Record::member), ...) "
                  "with members of the record or its bases");
    static_assert(FieldNamesUnique<T>(), "JsonFields() names a key twice");
}

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class Allocator>
inline constexpr bool kIsVector<std::vector<T, Allocator>> = true;

template <class T>
inline constexpr bool kIsMap = false;
template <class Key, class T, class Compare, class Allocator>
inline constexpr bool kIsMap<std::map<Key, T, Compare, Allocator>> = true;

template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
inline constexpr bool kIsFloat = std::is_same_v<T, float> || std::is_same_v<T, double>;

template <class T>
inline constexpr bool kAlwaysFalse = false;

// The location of the value being read, as a chain of stack frames; rendered only on error.
struct Path {
    const Path* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;
    int depth = 0;

    Path Key(std::string_view name) const { return {this, name, 0, false, depth + 1}; }
    Path Index(std::size_t at) const { return {this, {}, at, true, depth + 1}; }
};

// Each Fail* sets `error` to "<path>: <message>" and returns false.
bool Fail(std::string& error, const Path& path, std::string_view message);
bool FailType(std::string& error, const Path& path, std::string_view expected, std::string_view got);
bool FailDepth(std::string& error, const Path& path);
bool FailIntegerRange(std::string& error, const Path& path, long long min, unsigned long long max,
                      std::string_view got);
bool FailIntegerKey(std::string& error, const Path& path, std::string_view key, bool outOfRange);

// Appends without ordered_map's duplicate search, which would make large maps quadratic.
// Callers guarantee the key is not present yet.
void AppendMember(nlohmann::ordered_json& object, std::string key, nlohmann::ordered_json value);

nlohmann::ordered_json NumberValue(double value);
nlohmann::ordered_json NumberValue(float value);

// Parses into `out`; on failure returns false and sets `error`.
bool Parse(std::string_view text, nlohmann::json& out, std::string& error);

template <class Json>
std::string DescribeNumber(const Json& json) {
    if (json.is_number_unsigned()) return std::to_string(json.template get<std::uint64_t>());
    if (json.is_number_integer()) return std::to_string(json.template get<std::int64_t>());
    return FormatJsonDouble(json.template get<double>());
}

template <class Key>
std::string KeyText(const Key& key) {
    if constexpr (std::is_same_v<Key, std::string>)
        return key;
    else
        return std::to_string(key);
}

template <class T>
nlohmann::ordered_json ToValue(const T& value);

template <class Json, class T>
bool ReadValue(const Json& json, T& out, const Path& path, std::string& error);

} // namespace JsonDetail

// Calls visitor(std::string_view name, Member& value) for each field in table order; the
// members are const when the record is.
template <class Record, class Visitor>
requires JsonRecord<std::remove_cvref_t<Record>>
void ForEachJsonField(Record&& record, Visitor&& visitor) {
    using T = std::remove_cvref_t<Record>;
    JsonDetail::CheckFieldTable<T>();
    std::apply([&](const auto&... fields) { (visitor(fields.name, record.*(fields.member)), ...); },
               JsonDetail::FieldTable<T>());
}

// The document ToJson would print, for embedding in a bigger one. Floats are held as
// WidenFloatForJson doubles and non-finite numbers as their name strings; print it with
// WriteJson, not dump(), to keep the number format.
template <class T>
nlohmann::ordered_json ToJsonValue(const T& value) {
    return JsonDetail::ToValue(value);
}

template <class T>
std::string ToJson(const T& value) {
    return WriteJson(JsonDetail::ToValue(value));
}

// Reads a value that the caller already holds as a JSON document (e.g. one member of a bigger
// reply); error paths are relative to `json`. Reads into a copy of `out`, so T must be copyable.
// A template so that string literals pick the text overload rather than converting to a document.
template <class T, class Json>
requires std::same_as<Json, nlohmann::json> || std::same_as<Json, nlohmann::ordered_json> JsonResult
FromJson(const Json& json, T& out) {
    T copy = out;
    std::string error;
    if (!JsonDetail::ReadValue(json, copy, JsonDetail::Path{}, error)) return {false, std::move(error)};
    out = std::move(copy);
    return {};
}

// `text` must be one complete UTF-8 JSON document: no comments, no trailing content (a leading
// byte-order mark is allowed). Of duplicate keys the last wins. Errors from the text itself start
// with "parse error", usually "parse error at line L, column C: ...".
template <class T>
JsonResult FromJson(std::string_view text, T& out) {
    // Key order is irrelevant when reading, and the map-backed document looks keys up faster.
    nlohmann::json json;
    std::string error;
    if (!JsonDetail::Parse(text, json, error)) return {false, std::move(error)};
    return FromJson(json, out);
}

namespace JsonDetail {

template <class T>
nlohmann::ordered_json ToValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return ToValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (kIsInteger<T>) {
        if constexpr (std::is_signed_v<T>)
            return static_cast<std::int64_t>(value);
        else
            return static_cast<std::uint64_t>(value);
    } else if constexpr (kIsFloat<T>) {
        return NumberValue(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (kIsOptional<T>) {
        if (!value) return nullptr;
        return ToValue(*value);
    } else if constexpr (kIsVector<T>) {
        auto array = nlohmann::ordered_json::array();
        auto& elements = array.template get_ref<nlohmann::ordered_json::array_t&>();
        elements.reserve(value.size());
        // Spelled with value_type so that std::vector<bool>'s proxy references convert.
        for (const typename T::value_type& element : value) elements.push_back(ToValue(element));
        return array;
    } else if constexpr (kIsMap<T>) {
        using Key = typename T::key_type;
        static_assert(std::is_same_v<Key, std::string> || kIsInteger<Key>,
                      "JSON map keys must be std::string or an integer type");
        auto object = nlohmann::ordered_json::object();
        for (const auto& [key, element] : value) AppendMember(object, KeyText(key), ToValue(element));
        return object;
    } else if constexpr (JsonRecord<T>) {
        auto object = nlohmann::ordered_json::object();
        ForEachJsonField(value, [&](std::string_view name, const auto& member) {
            AppendMember(object, std::string(name), ToValue(member));
        });
        return object;
    } else {
        static_assert(kAlwaysFalse<T>, "type has no JSON mapping (see JsonRecord.h for the supported types)");
    }
}

// Range checks by hand rather than std::in_range, which rejects the character types.
template <class T>
bool IntegerFits(std::uint64_t number) {
    return number <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}

template <class T>
bool IntegerFits(std::int64_t number) {
    if (number < 0) return number >= static_cast<std::int64_t>(std::numeric_limits<T>::min());
    return static_cast<std::uint64_t>(number) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}

template <class Json, class T>
bool ReadInteger(const Json& json, T& out, const Path& path, std::string& error) {
    using Limits = std::numeric_limits<T>;
    const auto outOfRange = [&] {
        return FailIntegerRange(error, path, static_cast<long long>(Limits::min()),
                                static_cast<unsigned long long>(Limits::max()), DescribeNumber(json));
    };
    if (json.is_number_unsigned()) {
        const auto number = json.template get<std::uint64_t>();
        if (!IntegerFits<T>(number)) return outOfRange();
        out = static_cast<T>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const auto number = json.template get<std::int64_t>();
        if (!IntegerFits<T>(number)) return outOfRange();
        out = static_cast<T>(number);
        return true;
    }
    if (json.is_number_float()) {
        const double number = json.template get<double>();
        if (!std::isfinite(number) || number != std::trunc(number))
            return FailType(error, path, "an integer", DescribeNumber(json));
        // Powers of two, so exact: the valid range is [low, high).
        const double high = std::ldexp(1.0, Limits::digits);
        const double low = std::is_signed_v<T> ? -high : 0.0;
        if (number < low || number >= high) return outOfRange();
        out = static_cast<T>(number);
        return true;
    }
    return FailType(error, path, "an integer", json.type_name());
}

template <class Json, class T>
bool ReadFloat(const Json& json, T& out, const Path& path, std::string& error) {
    double number = 0;
    if (json.is_number_unsigned()) {
        number = static_cast<double>(json.template get<std::uint64_t>());
    } else if (json.is_number_integer()) {
        number = static_cast<double>(json.template get<std::int64_t>());
    } else if (json.is_number_float()) {
        number = json.template get<double>();
    } else if (json.is_string()) {
        const auto special = ParseJsonNonFinite(json.template get_ref<const typename Json::string_t&>());
        if (!special) return FailType(error, path, "a number", "string");
        number = *special;
    } else {
        return FailType(error, path, "a number", json.type_name());
    }
    if constexpr (std::is_same_v<T, float>) {
        const std::optional<float> narrow = NarrowJsonNumberToFloat(number);
        if (!narrow) return Fail(error, path, "expected a number in float range, got " + FormatJsonDouble(number));
        out = *narrow;
    } else {
        out = number;
    }
    return true;
}

template <class Json, class T>
bool ReadVector(const Json& json, T& out, const Path& path, std::string& error) {
    if (!json.is_array()) return FailType(error, path, "an array", json.type_name());
    if (path.depth >= kMaxJsonReadDepth) return FailDepth(error, path);
    T result;
    result.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        typename T::value_type element{};
        if (!ReadValue(json[i], element, path.Index(i), error)) return false;
        result.push_back(std::move(element));
    }
    out = std::move(result);
    return true;
}

template <class Json, class T>
bool ReadMap(const Json& json, T& out, const Path& path, std::string& error) {
    using Key = typename T::key_type;
    static_assert(std::is_same_v<Key, std::string> || kIsInteger<Key>,
                  "JSON map keys must be std::string or an integer type");
    if (!json.is_object()) return FailType(error, path, "an object", json.type_name());
    if (path.depth >= kMaxJsonReadDepth) return FailDepth(error, path);
    T result;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& text = it.key();
        const Path here = path.Key(text);
        Key key{};
        if constexpr (std::is_same_v<Key, std::string>) {
            key = text;
        } else {
            const auto parsed = std::from_chars(text.data(), text.data() + text.size(), key);
            if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size() || text.empty())
                return FailIntegerKey(error, here, text, parsed.ec == std::errc::result_out_of_range);
        }
        typename T::mapped_type element{};
        if (!ReadValue(it.value(), element, here, error)) return false;
        result.insert_or_assign(std::move(key), std::move(element));
    }
    out = std::move(result);
    return true;
}

template <class Json, class T>
bool ReadRecord(const Json& json, T& out, const Path& path, std::string& error) {
    if (!json.is_object()) return FailType(error, path, "an object", json.type_name());
    if (path.depth >= kMaxJsonReadDepth) return FailDepth(error, path);
    bool ok = true;
    ForEachJsonField(out, [&](std::string_view name, auto& member) {
        if (!ok) return;
        const auto found = json.find(name);
        if (found != json.end()) ok = ReadValue(*found, member, path.Key(name), error);
    });
    return ok;
}

template <class Json, class T>
bool ReadValue(const Json& json, T& out, const Path& path, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return FailType(error, path, "a boolean", json.type_name());
        out = json.template get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(json, number, path, error)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (kIsInteger<T>) {
        return ReadInteger(json, out, path, error);
    } else if constexpr (kIsFloat<T>) {
        return ReadFloat(json, out, path, error);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return FailType(error, path, "a string", json.type_name());
        out = json.template get_ref<const typename Json::string_t&>();
        return true;
    } else if constexpr (kIsOptional<T>) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        if (!out) out.emplace();
        return ReadValue(json, *out, path, error);
    } else if constexpr (kIsVector<T>) {
        return ReadVector(json, out, path, error);
    } else if constexpr (kIsMap<T>) {
        return ReadMap(json, out, path, error);
    } else if constexpr (JsonRecord<T>) {
        return ReadRecord(json, out, path, error);
    } else {
        static_assert(kAlwaysFalse<T>, "type has no JSON mapping (see JsonRecord.h for the supported types)");
    }
}

} // namespace JsonDetail

} // namespace Engine
