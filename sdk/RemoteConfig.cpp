/*
 * Builds the remote configuration from text pairs and answers timing questions from it. FromPairs
 * starts with a default object and overlays the pairs; DecodeData is the separate step that fills
 * the derived ads record and blocked set, and the timing getters read that record.
 */
#include "sdk/RemoteConfig.h"

#include "platform/engine/Log.h"

namespace Kelvo {

RemoteConfig RemoteConfig::CONFIG;

RemoteConfig RemoteConfig::FromPairs(const TextPairs& pairs) {
    RemoteConfig config;
    ApplyTextPairs(config, pairs, "Remote config");
    return config;
}

void RemoteConfig::DecodeData() {
    if (!adsConfigStr.empty()) {
        AdsConfig decoded;
        // Decoded into a temporary, so a failed parse cannot leave adsConfig half filled.
        if (auto r = Engine::FromJson(adsConfigStr, decoded)) {
            adsConfig = decoded;
        } else {
            Engine::Log::Error("Remote config: adsConfigStr is not a valid ads record (" + r.error +
                               "); using defaults");
            adsConfig = AdsConfig{};
        }
    }
    if (!blockAdsStr.empty()) {
        std::set<std::string, std::less<>> blocked;
        size_t start = 0;
        // The bound includes size(), so the text after the last comma is handled too. Blank pieces
        // are skipped: "a, b,," gives a and b.
        while (start <= blockAdsStr.size()) {
            size_t end = blockAdsStr.find(',', start);
            if (end == std::string::npos) end = blockAdsStr.size();
            std::string piece = blockAdsStr.substr(start, end - start);
            const size_t first = piece.find_first_not_of(" \t\r\n");
            const size_t last = piece.find_last_not_of(" \t\r\n");
            if (first != std::string::npos) blocked.insert(piece.substr(first, last - first + 1));
            start = end + 1;
        }
        setBlockAds = std::move(blocked);
    }
}

float RemoteConfig::GetTimeBetweenShowInterstitial(double secondsSinceFirstOpen) const {
    const auto& starts = adsConfig.listTimeStartToShowInterstitial;
    const auto& gaps = adsConfig.listTimeBetweenShowInterstitial;
    if (starts.empty() || gaps.empty()) return 60;
    // Searches backwards for the last start already passed. With starts 0, 100, 300 and gaps 60,
    // 30, second 50 gives 60, while 150 and 400 give 30; exactly 100 still gives 60.
    for (size_t j = starts.size(); j-- > 0;)
        if (starts[j] < secondsSinceFirstOpen) return j < gaps.size() - 1 ? gaps[j] : gaps.back();
    return 60;
}

float RemoteConfig::GetTimeStartToShowInterstitial() const {
    const auto& starts = adsConfig.listTimeStartToShowInterstitial;
    return starts.empty() ? 60 : starts.front();
}

} // namespace Kelvo
