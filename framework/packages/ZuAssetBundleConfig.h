#pragma once
// The package list, a JSON document:
//
//   {"link": "https://cdn.example.com/packs",
//    "assets": [{"name": "demo_pack", "android": 3, "ios": 3, "window": 2, "webgl": 1}]}
//
// `link` is the content server's base URL; each item names a package (its file name on the
// server and the settings key of its last downloaded version) and its version per platform.

#include "platform/json/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZuSdk {

struct ZuAssetBundleItem {
    std::string name;
    int32_t android = 0;
    int32_t ios = 0;
    int32_t window = 0;
    int32_t webgl = 0;

    // The shipped target's version: android.
    int32_t GetVersion() const { return android; }

    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("name", &ZuAssetBundleItem::name),
                               Engine::JsonField("android", &ZuAssetBundleItem::android),
                               Engine::JsonField("ios", &ZuAssetBundleItem::ios),
                               Engine::JsonField("window", &ZuAssetBundleItem::window),
                               Engine::JsonField("webgl", &ZuAssetBundleItem::webgl));
    }
};

struct ZuAssetBundleConfig {
    std::string link;
    std::optional<std::vector<ZuAssetBundleItem>> assets;

    // The first item named `name`; nullptr when none is (or there is no list).
    const ZuAssetBundleItem* GetAssetByName(std::string_view name) const;

    // nullopt, with `error` set, when `json` is not such a document.
    static std::optional<ZuAssetBundleConfig> Parse(std::string_view json, std::string* error = nullptr);

    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("link", &ZuAssetBundleConfig::link),
                               Engine::JsonField("assets", &ZuAssetBundleConfig::assets));
    }
};

} // namespace ZuSdk
