#include "game/screens/RewardedOffer.h"

#include "game/screens/ScreenNotify.h"

namespace Dino {

void OfferRewarded(const std::string& placement, Kelvo::KeyValues parameters, std::function<void()> onGranted) {
    OfferRewarded(placement, std::move(parameters), std::move(onGranted), nullptr);
}

void OfferRewarded(const std::string& placement, Kelvo::KeyValues parameters, std::function<void()> onGranted,
                   std::function<void()> onRefused) {
    Kelvo::KelvoAdsSdk::ShowRewarded(
        [onGranted = std::move(onGranted), onRefused = std::move(onRefused)](bool granted) {
            if (!granted) {
                if (onRefused) onRefused();
                NotifyError(kToastCheckInternet);
                return;
            }
            if (onGranted) onGranted();
        },
        placement, std::move(parameters));
}

} // namespace Dino
