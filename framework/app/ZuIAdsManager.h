#pragma once
// The ads manager behind ZuAdsSdk: shows app-open ads. This build installs ZuAdsDebug; a
// real mediation adapter implements the same two operations.

#include <functional>

namespace ZuSdk {

class ZuIAdsManager {
public:
    virtual ~ZuIAdsManager() = default;
    // `onClosed(shown)` runs once, when the ad has closed or could not show.
    virtual void ShowOpenAd(std::function<void(bool)> onClosed) = 0;
    virtual bool IsOpenAdReady() = 0;
};

} // namespace ZuSdk
