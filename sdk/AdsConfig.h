#pragma once
// AdsConfig: the ads timing record, given by the remote key "adsConfigStr" as JSON. Seconds
// throughout; "since first open" means since the installation's first launch.

#include "platform/json/JsonRecord.h"

#include <vector>

namespace Kelvo {

struct AdsConfig {
    float timeStartToShowBanner = 0;  // no banner before this many seconds since first open
    float timeStartToShowAppOpen = 0; // no app-open ad before this
    bool showAppOpenFirst = true;     // show the first app-open ad of the process once it loads
    // Minimum gaps between interstitials, paired with the start times below.
    std::vector<float> listTimeBetweenShowInterstitial = {40, 22};
    // First element: no interstitial before it; each element starts the gap of the same index.
    std::vector<float> listTimeStartToShowInterstitial = {60, 300};

    static constexpr auto JsonFields() {
        return std::make_tuple(
            Engine::JsonField("timeStartToShowBanner", &AdsConfig::timeStartToShowBanner),
            Engine::JsonField("timeStartToShowAppOpen", &AdsConfig::timeStartToShowAppOpen),
            Engine::JsonField("showAppOpenFirst", &AdsConfig::showAppOpenFirst),
            Engine::JsonField("listTimeBetweenShowInterstitial", &AdsConfig::listTimeBetweenShowInterstitial),
            Engine::JsonField("listTimeStartToShowInterstitial", &AdsConfig::listTimeStartToShowInterstitial));
    }
};

} // namespace Kelvo
