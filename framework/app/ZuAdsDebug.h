#pragma once
// ZuAdsDebug: the simulating ads manager. Always ready; an open ad "shows" and closes at once,
// reporting success.

#include "framework/app/ZuIAdsManager.h"

namespace ZuSdk {

class ZuAdsDebug : public ZuIAdsManager {
public:
    void ShowOpenAd(std::function<void(bool)> onClosed) override;
    bool IsOpenAdReady() override { return true; }
};

} // namespace ZuSdk
