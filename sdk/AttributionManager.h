#pragma once
// AttributionManager: starts the attribution SDK with the build's app token (production
// environment, its own logging suppressed) and reports three ad milestones by their event
// tokens from KelvoConfig. Tokens are secrets: never logged. Main thread only.

namespace Kelvo {

class AttributionManager {
public:
    // False, with an error line, when any attribution setting is missing; the SDK start-up
    // stops there.
    static bool Init();
    static void ShowInterstitial();
    static void ShowRewarded();
    static void CompleteRewarded();
};

} // namespace Kelvo
