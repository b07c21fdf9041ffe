/*
 * Turns the yes-or-no answer of a rewarded ad into one of two outcomes: the grant callback, or the
 * refusal callback followed by an error toast. The entry points differ only in the toast wording
 * and in whether a refusal callback exists; they meet in ShowRewardedOrToast, which gives the ads
 * SDK a single lambda owning both callbacks and the text.
 */
#include "game/screens/RewardedOffer.h"

#include "game/screens/ScreenNotify.h"

namespace Dino {

void OfferRewarded(const std::string& placement, Kelvo::KeyValues parameters, std::function<void()> onGranted) {
    // The fourth argument picks the overload below; nullptr becomes an empty function, which the
    // refusal branch skips.
    OfferRewarded(placement, std::move(parameters), std::move(onGranted), nullptr);
}

namespace {

void ShowRewardedOrToast(const std::string& placement, Kelvo::KeyValues parameters, std::string refusedToast,
                         std::function<void()> onGranted, std::function<void()> onRefused) {
    Kelvo::KelvoAdsSdk::ShowRewarded(
        [onGranted = std::move(onGranted), onRefused = std::move(onRefused),
         refusedToast = std::move(refusedToast)](bool granted) {
            if (!granted) {
                // Runs ahead of the toast, so whatever the offer held back is released before the
                // player reads the message.
                if (onRefused) onRefused();
                NotifyError(refusedToast);
                return;
            }
            if (onGranted) onGranted();
        },
        placement, std::move(parameters));
}

} // namespace

void OfferRewarded(const std::string& placement, Kelvo::KeyValues parameters, std::function<void()> onGranted,
                   std::function<void()> onRefused) {
    ShowRewardedOrToast(placement, std::move(parameters), std::string(kToastCheckInternet), std::move(onGranted),
                        std::move(onRefused));
}

void OfferRewardedWithToast(const std::string& placement, std::string_view refusedToast,
                            std::function<void()> onGranted) {
    // The view is copied into a string because the text is needed only when the ad answers, when
    // the caller's buffer may be gone.
    ShowRewardedOrToast(placement, {}, std::string(refusedToast), std::move(onGranted), nullptr);
}

} // namespace Dino
