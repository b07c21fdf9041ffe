#pragma once
// DesktopWindow: the desktop build's window on top of AppHost. It places the window (see
// WindowPlacement), remembers its rectangle and mode in the settings store ("WINDOW_X",
// "WINDOW_Y", "WINDOW_W", "WINDOW_H", "WINDOW_MODE") and restores them onto a display that is
// still there, switches between a framed window, a borderless one and desktop fullscreen (F11
// or Alt+Enter toggle fullscreen), and answers the system's hit test for the areas the game
// marks as draggable, so a borderless window can be moved by its own title bar.
//
// Minimising pauses the runtime (AppHost); losing focus does not, and fullscreen does not
// minimise on focus loss. Headless hosts have no DesktopWindow: Current() is nullptr and the
// window components do nothing.

#include "platform/engine/AppHost.h"
#include "platform/window/WindowPlacement.h"

#include <SDL.h>

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

enum class WindowMode { Windowed = 0, Borderless = 1, Fullscreen = 2 };

struct DesktopWindowOptions {
    std::optional<WindowRect> size; // --window WxH (only w and h are used)
    std::optional<WindowMode> mode; // --borderless, --fullscreen
};

class DesktopWindow {
public:
    static constexpr std::string_view kKeyX = "WINDOW_X";
    static constexpr std::string_view kKeyY = "WINDOW_Y";
    static constexpr std::string_view kKeyW = "WINDOW_W";
    static constexpr std::string_view kKeyH = "WINDOW_H";
    static constexpr std::string_view kKeyMode = "WINDOW_MODE";

    // Places the host's window; the host must outlive this object. Reads and writes the bound
    // settings store (Settings), so create it after the runtime.
    DesktopWindow(AppHost& host, DesktopWindowOptions options);
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    // The live desktop window; nullptr headless.
    static DesktopWindow* Current();

    WindowMode mode() const { return mode_; }
    void SetMode(WindowMode mode);
    // Fullscreen, or back to the mode before it.
    void ToggleFullscreen();

    WindowRect rect() const;
    void SetPosition(int x, int y);
    // Whether the system moves the window itself when a draggable area is pressed; without
    // it, ZuWindowMove moves the window by the global mouse position.
    bool hitTestSupported() const { return hitTest_; }

    // Areas answered as draggable, in window pixels (origin top-left). Tokens are > 0.
    int AddDragRegion();
    void SetDragRegion(int token, const WindowRect& area);
    void RemoveDragRegion(int token);
    bool IsDraggable(int x, int y) const;

    // The displays as the system reports them (usable areas without task bars).
    static std::vector<DisplayArea> Displays();
    // The pointer on the desktop, in global pixels.
    static SDL_Point GlobalMouse();

private:
    void OnEvent(const SDL_Event& e);
    void SaveRect();
    static SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* point, void* self);

    AppHost& host_;
    SDL_Window* window_;
    int listener_ = 0;
    WindowMode mode_ = WindowMode::Windowed;
    WindowMode beforeFullscreen_ = WindowMode::Windowed;
    bool hitTest_ = false;
    std::map<int, WindowRect> dragRegions_;
    int nextRegion_ = 1;
};

} // namespace Engine
