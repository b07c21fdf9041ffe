#pragma once
// IAdsManager: what the ads facade hands a show to. Callbacks run on the main thread, at most
// once each; onRewarded gets true when the reward was earned.

#include "sdk/AdsBannerPosition.h"

#include <functional>

namespace Kelvo {

class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    virtual void ShowAppOpen(std::function<void()> onClosed) = 0;
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
    virtual void ShowRewarded(std::function<void(bool)> onRewarded) = 0;
    virtual void SetBannerPosition(AdsBannerPosition position) = 0;
    virtual void ShowBanner() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual bool IsInterstitialReady() = 0;
};

} // namespace Kelvo
