#pragma once
// The splash logos (one per build type), the soft glow behind them and the start scene's
// backdrop.

#include "tools/images/Painter.h"

namespace Tools {

// buildType 1 casual (a friendly hatchling), 2 hyper (a bolt-fast runner), 3 publish (a
// crowned emblem); `s` is the square side in pixels.
void SplashLogo(Painter& p, float s, int buildType);
void SplashGlow(Painter& p, float w, float h);
void StartBackground(Painter& p, float w, float h);

} // namespace Tools
