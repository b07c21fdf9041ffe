#pragma once
// Where the desktop window goes. Pure functions over a set of displays, so the rules are
// tested without a screen:
// - A first start opens a portrait (9:16) window 90 % as tall as the primary display's usable
//   area (without task bars), centred in it; an explicit size (--window WxH) is kept when it
//   fits, else scaled down to fit with its aspect.
// - A saved rectangle is restored only when enough of it lies on a display that still exists
//   (its title strip must be reachable: at least kMinVisible pixels each way) and it is no
//   larger than a display; otherwise the window opens at its saved size (shrunk to fit)
//   centred on the primary display.
// Coordinates are SDL's global desktop pixels.

#include <optional>
#include <vector>

namespace Engine {

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

struct DisplayArea {
    WindowRect bounds; // the whole display
    WindowRect usable; // without task bars and docks
};

namespace WindowPlacement {

inline constexpr float kPortraitAspect = 9.0f / 16.0f; // width / height
inline constexpr float kHeightShare = 0.9f;
inline constexpr int kMinVisible = 64; // pixels of the window's top strip left on a display
inline constexpr int kMinSide = 160;   // smallest window side

// The first start's rectangle on `displays[0]`; `requested` (w, h) when given.
WindowRect Default(const std::vector<DisplayArea>& displays, std::optional<WindowRect> requested = std::nullopt);
// `saved` when it is still visible on one of `displays`, else its size centred on the primary.
WindowRect Restore(const std::vector<DisplayArea>& displays, const WindowRect& saved);
// Whether enough of `r`'s top strip lies on one of `displays`' usable areas.
bool IsVisible(const std::vector<DisplayArea>& displays, const WindowRect& r);

} // namespace WindowPlacement
} // namespace Engine
