#pragma once
// The splash flag: raised once the splash scene has been created, for the rest of the runtime.
// KelvoSdk::RuntimeInit starts the SDK only when it is up, so a runtime whose first scene is
// not the splash runs without SDK, event log or ads.

namespace Kelvo {

class SplashFlag {
public:
    static void Raise();
    static bool IsRaised();
};

} // namespace Kelvo
