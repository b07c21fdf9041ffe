/*
 * Turns the package list's JSON into records and finds a package by exact, case-sensitive name.
 */
#include "framework/packages/ZuAssetBundleConfig.h"

namespace ZuSdk {

const ZuAssetBundleItem* ZuAssetBundleConfig::GetAssetByName(std::string_view name) const {
    if (!assets) return nullptr;
    for (const auto& item : *assets)
        if (item.name == name) return &item;
    return nullptr;
}

std::optional<ZuAssetBundleConfig> ZuAssetBundleConfig::Parse(std::string_view json, std::string* error) {
    // Filled in place; on failure it is dropped and only the error text leaves.
    ZuAssetBundleConfig config;
    const Engine::JsonResult r = Engine::FromJson(json, config);
    if (!r) {
        if (error) *error = r.error;
        return std::nullopt;
    }
    return config;
}

} // namespace ZuSdk
