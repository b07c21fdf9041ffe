#include "game/screens/RewardedOffer.h"

#include "game/screens/ScreenNotify.h"

namespace Dino {

void OfferRewarded(const std::string& placement, Kelvo::KeyValues parameters, std::function<void()> onGranted) {
    Kelvo::KelvoAdsSdk::ShowRewarded(
        [onGranted = std::move(onGranted)](bool granted) {
            if (!granted) {
                NotifyError(kToastCheckInternet);
                return;
            }
            if (onGranted) onGranted();
        },
        placement, std::move(parameters));
}

} // namespace Dino
