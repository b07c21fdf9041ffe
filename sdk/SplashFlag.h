#pragma once
// The splash flag: raised once the splash scene has been created, for the rest of the process.
// KelvoSdk::RuntimeInit starts the SDK only when it is up, so a process whose first scene is
// not the splash runs without SDK, event log or ads.

namespace Kelvo {

class SplashFlag {
public:
    static void Raise();
    static bool IsRaised();
    // Back to the process start state (a new runtime, tests).
    static void Reset();
};

} // namespace Kelvo
