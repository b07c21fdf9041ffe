/*
 * Turns the text of an update notice into a ZuCheckData and decides whether it concerns the
 * running app. Parse stops at the first field of the wrong type; IsShowPopup compares versions as
 * numbers. Malformed JSON or versions end as nullopt or false.
 */
#include "framework/app/ZuCheckData.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace ZuSdk {
namespace {

struct MajorMinor {
    int major = 0;
    int minor = 0;
};

bool ParsePart(std::string_view text, int& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it can't use, so "5b" converts 5 but fails the end
    // test; a number too large for int fails through ec.
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

std::optional<MajorMinor> ParseVersion(std::string_view text) {
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(dot + 1);
    // Later parts are dropped: "1.5.3" leaves "5.3" after the first dot, and the minor part is
    // "5".
    const std::string_view minor = rest.substr(0, rest.find('.'));
    MajorMinor v;
    if (!ParsePart(text.substr(0, dot), v.major) || !ParsePart(minor, v.minor)) return std::nullopt;
    return v;
}

template <class T>
bool ReadField(const nlohmann::json& j, const char* name, T& out) {
    const auto it = j.find(name);
    // An explicit null counts as a missing field, so the default stays.
    if (it == j.end() || it->is_null()) return true;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if (!it->is_string()) {
        return false;
    }
    out = it->get<T>();
    return true;
}

} // namespace

std::optional<ZuCheckData> ZuCheckData::Parse(std::string_view json) {
    // Without exceptions, malformed text yields a discarded value, which the object test below
    // rejects too.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return std::nullopt;
    ZuCheckData d;
    if (!ReadField(j, "title", d.title) || !ReadField(j, "message", d.message) ||
        !ReadField(j, "link_android", d.link_android) || !ReadField(j, "link_other", d.link_other) ||
        !ReadField(j, "version", d.version) || !ReadField(j, "is_lock", d.is_lock))
        return std::nullopt;
    return d;
}

bool ZuCheckData::IsShowPopup(std::string_view curVer) const {
    const auto app = ParseVersion(curVer);
    const auto notice = ParseVersion(version);
    if (!app || !notice) return false;
    return app->major < notice->major || (app->major == notice->major && app->minor < notice->minor);
}

} // namespace ZuSdk
