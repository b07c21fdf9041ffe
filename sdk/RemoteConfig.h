#pragma once
// RemoteConfig: the remotely tuned values. CONFIG holds the defaults until the first load from
// the analytics service, which replaces it whole (main thread), so a key missing remotely falls
// back to its default. Every field is a remote key of the same name.

#include "platform/json/JsonRecord.h"
#include "sdk/AdsConfig.h"
#include "sdk/TextFields.h"

#include <set>
#include <string>

namespace Kelvo {

class RemoteConfig {
public:
    std::string adsConfigStr;                // JSON of AdsConfig; empty: defaults
    std::string blockAdsStr = "test1,test2"; // placements where interstitials are refused
    bool enableShowInGame = false;
    float timeShowInGame = 0;
    bool bonusDrop = true;
    bool bonusEatFast = false;
    int frenzyUnlock = 200;
    int reviveMax = 100;
    bool showRank = true;
    bool heartByLevel = true;
    float specialMonsterRate = 10;
    float skinMonsterRate = 100;
    std::string frenzyList;

    // Derived by DecodeData.
    AdsConfig adsConfig;
    std::set<std::string, std::less<>> setBlockAds;

    static RemoteConfig CONFIG;

    static RemoteConfig FromPairs(const TextPairs& pairs);
    // adsConfig from adsConfigStr (defaults, with an error line, when it is not valid JSON) and
    // setBlockAds from blockAdsStr (comma-separated, trimmed).
    void DecodeData();
    // Seconds that must pass between interstitials at `secondsSinceFirstOpen`.
    float GetTimeBetweenShowInterstitial(double secondsSinceFirstOpen) const;
    // The first start time of the interstitial list, or 60 without one.
    float GetTimeStartToShowInterstitial() const;

    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("adsConfigStr", &RemoteConfig::adsConfigStr),
                               Engine::JsonField("blockAdsStr", &RemoteConfig::blockAdsStr),
                               Engine::JsonField("enableShowInGame", &RemoteConfig::enableShowInGame),
                               Engine::JsonField("timeShowInGame", &RemoteConfig::timeShowInGame),
                               Engine::JsonField("bonusDrop", &RemoteConfig::bonusDrop),
                               Engine::JsonField("bonusEatFast", &RemoteConfig::bonusEatFast),
                               Engine::JsonField("frenzyUnlock", &RemoteConfig::frenzyUnlock),
                               Engine::JsonField("reviveMax", &RemoteConfig::reviveMax),
                               Engine::JsonField("showRank", &RemoteConfig::showRank),
                               Engine::JsonField("heartByLevel", &RemoteConfig::heartByLevel),
                               Engine::JsonField("specialMonsterRate", &RemoteConfig::specialMonsterRate),
                               Engine::JsonField("skinMonsterRate", &RemoteConfig::skinMonsterRate),
                               Engine::JsonField("frenzyList", &RemoteConfig::frenzyList));
    }
};

} // namespace Kelvo
