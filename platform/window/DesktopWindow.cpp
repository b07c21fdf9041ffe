/*
 * Places the host's SDL window, then keeps its mode and rectangle in step with the settings store.
 * The constructor picks a rectangle through WindowPlacement, hooks the hit test and the host's
 * events, and applies the mode last. From then on OnEvent drives the class: shortcut keys go
 * through ToggleFullscreen to SetMode, and moves or resizes go to SaveRect. With a null host
 * window the constructor stops early and the methods that touch the window do nothing.
 */
#include "platform/window/DesktopWindow.h"

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace Engine {
namespace {

DesktopWindow* g_current = nullptr;

// Guards the cast from a stored number: 0 to 2 match the WindowMode values, while a stored 3 or -1
// gives nullopt and the constructor falls back to Windowed.
std::optional<WindowMode> ModeFrom(int value) {
    if (value < 0 || value > 2) return std::nullopt;
    return static_cast<WindowMode>(value);
}

} // namespace

DesktopWindow* DesktopWindow::Current() { return g_current; }

std::vector<DisplayArea> DesktopWindow::Displays() {
    std::vector<DisplayArea> out;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect b{}, u{};
        // A display whose bounds can't be read is skipped, so an index in the result need not
        // equal SDL's index.
        if (SDL_GetDisplayBounds(i, &b) != 0) continue;
        // Without usable bounds the whole display counts as usable.
        if (SDL_GetDisplayUsableBounds(i, &u) != 0) u = b;
        out.push_back({{b.x, b.y, b.w, b.h}, {u.x, u.y, u.w, u.h}});
    }
    return out;
}

SDL_Point DesktopWindow::GlobalMouse() {
    SDL_Point p{};
    SDL_GetGlobalMouseState(&p.x, &p.y);
    return p;
}

DesktopWindow::DesktopWindow(AppHost& host, DesktopWindowOptions options) : host_(host), window_(host.window()) {
    if (!window_) return;
    g_current = this;
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

    const std::vector<DisplayArea> displays = Displays();
    WindowRect placed;
    // An explicit size wins over the saved rectangle, which is used only when both its width and
    // height are stored.
    if (options.size) {
        placed = WindowPlacement::Default(displays, options.size);
    } else if (Settings::HasKey(kKeyW) && Settings::HasKey(kKeyH)) {
        placed = WindowPlacement::Restore(displays, {Settings::GetInt(kKeyX), Settings::GetInt(kKeyY),
                                                     Settings::GetInt(kKeyW), Settings::GetInt(kKeyH)});
    } else {
        placed = WindowPlacement::Default(displays);
    }
    // The rectangle is applied before SetMode below, so a start in fullscreen still has a windowed
    // rectangle to return to.
    SDL_SetWindowSize(window_, placed.w, placed.h);
    SDL_SetWindowPosition(window_, placed.x, placed.y);

    hitTest_ = SDL_SetWindowHitTest(window_, &DesktopWindow::HitTest, this) == 0;
    listener_ = host_.AddEventListener([this](const SDL_Event& e) { OnEvent(e); });

    const WindowMode saved = ModeFrom(Settings::GetInt(kKeyMode, 0)).value_or(WindowMode::Windowed);
    // SetMode also stores the mode it reaches, so a mode given in the options becomes the saved
    // one for the next start.
    SetMode(options.mode.value_or(saved));
    SaveRect();
}

// The event listener and the hit test both hold this object's address, so both are detached here.
// g_current is cleared only if it still points to this window, which keeps a later window's
// registration intact.
DesktopWindow::~DesktopWindow() {
    if (!window_) return;
    host_.RemoveEventListener(listener_);
    if (hitTest_) SDL_SetWindowHitTest(window_, nullptr, nullptr);
    if (g_current == this) g_current = nullptr;
}

void DesktopWindow::SetMode(WindowMode mode) {
    if (!window_) return;
    if (mode == WindowMode::Fullscreen) {
        // Recorded only when entering from another mode; a repeated Fullscreen call would
        // otherwise make ToggleFullscreen return to fullscreen.
        if (mode_ != WindowMode::Fullscreen) beforeFullscreen_ = mode_;
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Log::Warning(std::string("Fullscreen is not available: ") + SDL_GetError() + "; staying in a window");
            // Leaves mode_ and the stored mode as they were, so both still describe the window on
            // screen.
            return;
        }
    } else {
        // Fullscreen ends first because SDL does not change the border of a fullscreen window.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, mode == WindowMode::Borderless ? SDL_FALSE : SDL_TRUE);
    }
    mode_ = mode;
    Settings::SetInt(kKeyMode, static_cast<int>(mode));
}

void DesktopWindow::ToggleFullscreen() {
    SetMode(mode_ == WindowMode::Fullscreen ? beforeFullscreen_ : WindowMode::Fullscreen);
}

WindowRect DesktopWindow::rect() const {
    WindowRect r;
    if (!window_) return r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.w, &r.h);
    return r;
}

void DesktopWindow::SetPosition(int x, int y) {
    if (window_) SDL_SetWindowPosition(window_, x, y);
}

int DesktopWindow::AddDragRegion() {
    const int token = nextRegion_++;
    // A new region is 0 by 0 and contains no point until SetDragRegion gives it an area.
    dragRegions_[token] = {};
    return token;
}

void DesktopWindow::SetDragRegion(int token, const WindowRect& area) {
    // An unknown or removed token is ignored, so a late update can't bring a region back.
    if (auto it = dragRegions_.find(token); it != dragRegions_.end()) it->second = area;
}

void DesktopWindow::RemoveDragRegion(int token) { dragRegions_.erase(token); }

// The right and bottom edges are exclusive: a region with x = 10 and w = 100 covers 10 to 109.
bool DesktopWindow::IsDraggable(int x, int y) const {
    for (const auto& [token, r] : dragRegions_)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
}

// SDL calls this through a plain function pointer, so the window arrives as `self`, the pointer
// the constructor registered. In fullscreen the regions are ignored.
SDL_HitTestResult DesktopWindow::HitTest(SDL_Window*, const SDL_Point* point, void* self) {
    const auto* w = static_cast<const DesktopWindow*>(self);
    return w->mode_ != WindowMode::Fullscreen && w->IsDraggable(point->x, point->y) ? SDL_HITTEST_DRAGGABLE
                                                                                    : SDL_HITTEST_NORMAL;
}

void DesktopWindow::SaveRect() {
    if (mode_ == WindowMode::Fullscreen) return; // keep the windowed rectangle to come back to
    const WindowRect r = rect();
    Settings::SetInt(kKeyX, r.x);
    Settings::SetInt(kKeyY, r.y);
    Settings::SetInt(kKeyW, r.w);
    Settings::SetInt(kKeyH, r.h);
}

void DesktopWindow::OnEvent(const SDL_Event& e) {
    // Key repeats are dropped, or holding F11 would flip the mode again and again.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
            ToggleFullscreen();
    } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
        if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SaveRect();
    }
}

} // namespace Engine
