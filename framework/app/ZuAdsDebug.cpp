/*
 * Logs the request and runs the callback before returning, always reporting success.
 */
#include "framework/app/ZuAdsDebug.h"

#include "framework/services/ZuDebug.h"

namespace ZuSdk {

void ZuAdsDebug::ShowOpenAd(std::function<void(bool)> onClosed) {
    ZuDebug::Log("Ads: Show open ad called");
    if (onClosed) onClosed(true);
}

} // namespace ZuSdk
