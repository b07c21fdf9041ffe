/*
 * Builds the settings record in layers: defaults, then the resource's lines, then the overrides.
 * Init merges the last two into one set of pairs and has FromPairs turn it into a fresh record, so
 * nothing from an earlier CONFIG survives. SetOverrides only stores its values, so it has to run
 * before Init to have an effect.
 */
#include "sdk/KelvoConfig.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Kelvo {
namespace {

// A function-local static is built on first use, so it is ready whichever caller comes first.
TextPairs& Overrides() {
    static TextPairs overrides;
    return overrides;
}

} // namespace

KelvoConfig KelvoConfig::CONFIG;

KelvoConfig KelvoConfig::FromPairs(const TextPairs& pairs) {
    KelvoConfig config;
    ApplyTextPairs(config, pairs, kResource);
    for (const auto& [key, value] : pairs) {
        bool known = false;
        // The "known ||" keeps an earlier match from being overwritten by the fields visited after
        // it.
        Engine::ForEachJsonField(config, [&](std::string_view name, auto&) { known = known || name == key; });
        if (!known) Engine::Log::Warning(std::string(kResource) + ": unknown setting '" + key + "' is ignored");
    }
    return config;
}

void KelvoConfig::Init() {
    Engine::Log::Debug("KelvoConfig Init");
    TextPairs pairs;
    auto asset = Engine::Resources::Load<Engine::TextAsset>(kResource);
    if (asset && !asset->text.empty())
        pairs = ParseKeyValueLines(asset->text, kResource);
    else
        Engine::Log::Warning(std::string("SDK configuration resource ") + kResource +
                             " is missing or empty; using defaults");
    for (const auto& [key, value] : Overrides()) pairs[key] = value;
    CONFIG = FromPairs(pairs);
}

void KelvoConfig::SetOverrides(TextPairs overrides) { Overrides() = std::move(overrides); }

void KelvoConfig::Reset() {
    CONFIG = KelvoConfig{};
    Overrides().clear();
}

} // namespace Kelvo
