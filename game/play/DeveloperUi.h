#pragma once
// The developer panel's "hide UI" switch, for clean screen recordings. It lives with game play
// because the touch pad reads it as well as the screens; the panel flips it, and the menu, the
// HUD, the gold counter and the pad apply it each time they are shown. It only counts in
// developer mode.

namespace Dino {

struct DeveloperUi {
    static inline bool isHide = false; // process-wide, survives layer changes; false at start

    // isHide, in developer mode only.
    static bool HidesUi();
};

} // namespace Dino
