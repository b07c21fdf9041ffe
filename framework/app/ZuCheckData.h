#pragma once
// ZuCheckData: the update notice, a JSON document fetched from ZuGameConfig::urlCheck:
//
//   {"title": "", "message": "", "link_android": "https://…", "link_other": "",
//    "version": "1.5", "is_lock": false}
//
// Fields are read by name; a missing one keeps its default.

#include <optional>
#include <string>
#include <string_view>

namespace ZuSdk {

struct ZuCheckData {
    std::string title;
    std::string message;
    std::string link_android;
    std::string link_other;
    std::string version; // "major.minor"
    bool is_lock = false;

    // nullopt when `json` is not a JSON object or a field has the wrong type.
    static std::optional<ZuCheckData> Parse(std::string_view json);

    // True when the app's version `curVer` is older than `version`, comparing the first two
    // dot-separated parts as integers (1.9 < 1.10). Fewer than two parts, or a part that is
    // not a number, on either side: false.
    bool IsShowPopup(std::string_view curVer) const;
};

} // namespace ZuSdk
