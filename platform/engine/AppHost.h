#pragma once
// The application's host on the device: SDL start-up, the window (or none when headless), and
// the platform event pump that turns operating-system events into runtime calls (quit,
// background and foreground). Input and rendering layers listen to the raw events here.

#include "platform/engine/Runtime.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine {

struct AppHostConfig {
    bool headless = false;
    int windowWidth = 540; // portrait, half the 1080×1920 reference
    int windowHeight = 960;
    std::string title = "Dino";
};

class AppHost {
public:
    // Headless hosts set SDL's video and audio drivers to "dummy" before SDL starts, so no
    // display or sound device is touched. A window host that cannot open a window reports it
    // through ok() and the caller may fall back to headless.
    explicit AppHost(AppHostConfig config);
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;
    ~AppHost();

    bool ok() const { return ok_; }
    bool headless() const { return config_.headless; }
    SDL_Window* window() const { return window_; }
    const std::string& error() const { return error_; }

    // Drains pending events: quit requests call runtime.Quit(); minimising or leaving the
    // foreground calls SetPaused(true), coming back SetPaused(false). Every event is also handed
    // to the listeners, in the order they were added.
    void PumpEvents(Runtime& runtime);
    int AddEventListener(std::function<void(const SDL_Event&)> listener);
    void RemoveEventListener(int token);

    // Asks the loop to stop from a signal handler or another thread (Ctrl+C when headless).
    static void RequestQuitFromSignal();

private:
    AppHostConfig config_;
    bool ok_ = false;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::string error_;
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> listeners_;
    int nextToken_ = 1;
};

} // namespace Engine
