/*
 * Computes window rectangles from plain display data, without calling SDL. Default and Restore
 * both end in FitCentred when they need a new position; Restore first tries to keep the saved
 * rectangle, using IsVisible as its test.
 */
#include "platform/window/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace Engine::WindowPlacement {
namespace {

// The stand-in display when the system reports none.
constexpr DisplayArea kFallbackDisplay{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}};

// The first display counts as the primary. The result refers into `displays` or to the constant,
// so it must not outlive the list.
const WindowRect& PrimaryUsable(const std::vector<DisplayArea>& displays) {
    return displays.empty() ? kFallbackDisplay.usable : displays.front().usable;
}

// `w`×`h` scaled down (aspect kept) to fit inside `area`, never below kMinSide.
WindowRect FitCentred(const WindowRect& area, int w, int h) {
    // Raising both sides to at least 1 keeps the divisions below from dividing by zero.
    w = std::max(w, 1);
    h = std::max(h, 1);
    // The 1.0 stops enlargement. For 2000×1000 in a 1000×800 area the scale is min(1, 0.5, 0.8) =
    // 0.5, giving 1000×500 with 150 pixels above and below.
    const double scale = std::min({1.0, static_cast<double>(area.w) / w, static_cast<double>(area.h) / h});
    const int fw = std::max(kMinSide, static_cast<int>(std::floor(w * scale)));
    const int fh = std::max(kMinSide, static_cast<int>(std::floor(h * scale)));
    return {area.x + (area.w - fw) / 2, area.y + (area.h - fh) / 2, fw, fh};
}

} // namespace

WindowRect Default(const std::vector<DisplayArea>& displays, std::optional<WindowRect> requested) {
    const WindowRect& area = PrimaryUsable(displays);
    if (requested && requested->w > 0 && requested->h > 0) return FitCentred(area, requested->w, requested->h);
    // A usable area of 1920×1080 gives h = 972 and w = floor(546.75) = 546, placed at (687, 54).
    const int h = static_cast<int>(std::floor(area.h * kHeightShare));
    const int w = static_cast<int>(std::floor(h * kPortraitAspect));
    return FitCentred(area, w, h);
}

// Each display is tested alone; parts on two displays are not added up. An 800-pixel-wide window
// at x = 1870 on a 1920-pixel-wide display shows 50 columns and fails, while at x = 1850 it shows
// 70 and passes. The strip's full height must be inside, so a top edge one pixel above the usable
// area fails too.
bool IsVisible(const std::vector<DisplayArea>& displays, const WindowRect& r) {
    if (r.w <= 0 || r.h <= 0) return false;
    const int stripH = std::min(r.h, kMinVisible);
    for (const DisplayArea& d : displays) {
        const WindowRect& u = d.usable;
        const int x0 = std::max(r.x, u.x);
        const int x1 = std::min(r.x + r.w, u.x + u.w);
        const int y0 = std::max(r.y, u.y);
        const int y1 = std::min(r.y + stripH, u.y + u.h);
        if (x1 - x0 >= std::min(kMinVisible, r.w) && y1 - y0 >= std::min(kMinVisible, stripH)) return true;
    }
    return false;
}

WindowRect Restore(const std::vector<DisplayArea>& displays, const WindowRect& saved) {
    if (saved.w < kMinSide || saved.h < kMinSide) return Default(displays);
    // With no displays this is false, and the saved size is centred on the fallback display.
    const bool fits = std::any_of(displays.begin(), displays.end(),
                                  [&](const DisplayArea& d) { return saved.w <= d.usable.w && saved.h <= d.usable.h; });
    if (fits && IsVisible(displays, saved)) return saved;
    return FitCentred(PrimaryUsable(displays), saved.w, saved.h);
}

} // namespace Engine::WindowPlacement
