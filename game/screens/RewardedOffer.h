#pragma once
// The answer flow every rewarded offer on the screens shares.

#include "sdk/KelvoAdsSdk.h"

#include <functional>
#include <string>
#include <string_view>

namespace Dino {

// Shows the rewarded ad of `placement`. A granted ad runs `onGranted`; a declined, failed or
// missing ad shows the "check internet" toast and leaves the offer as it is, so the player may
// try again. `onGranted` runs later, from the ad's close: it must check that what it captured
// still exists.
void OfferRewarded(const std::string& placement, Kelvo::KeyValues parameters, std::function<void()> onGranted);
// As above; `onRefused` runs (before the toast) when the ad was not granted, for an offer
// that held something back while the ad played.
void OfferRewarded(const std::string& placement, Kelvo::KeyValues parameters, std::function<void()> onGranted,
                   std::function<void()> onRefused);
inline void OfferRewarded(const std::string& placement, std::function<void()> onGranted) {
    OfferRewarded(placement, {}, std::move(onGranted));
}
// As above, for a screen with its own wording of the refusal toast.
void OfferRewardedWithToast(const std::string& placement, std::string_view refusedToast,
                            std::function<void()> onGranted);

} // namespace Dino
