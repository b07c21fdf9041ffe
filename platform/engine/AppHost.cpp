/*
 * Starts SDL, opens the window unless headless, and passes system events to the runtime and then
 * to the listeners. A failed start leaves ok_ false with the reason in error_. A quit request from
 * a signal only sets a flag, which the next PumpEvents picks up.
 */
#include "platform/engine/AppHost.h"

#include "platform/engine/Log.h"

#include <atomic>
#include <cstdlib>

namespace Engine {
namespace {

std::atomic<bool> g_signalQuit{false};

} // namespace

void AppHost::RequestQuitFromSignal() { g_signalQuit.store(true); }

AppHost::AppHost(AppHostConfig config) : config_(std::move(config)) {
    if (config_.headless) {
        // SDL reads these when a subsystem starts, so they must be set before SDL_Init; the 1
        // overrides values already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL could not start: ") + SDL_GetError();
        Log::Error(error_);
        return;
    }
    // Set before the window is tried, so the destructor still shuts SDL down if that fails.
    sdlStarted_ = true;
    if (!config_.headless) {
        window_ =
            SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.windowWidth,
                             config_.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error_ = std::string("no window could be opened: ") + SDL_GetError();
            Log::Error(error_);
            return;
        }
    }
    ok_ = true;
}

AppHost::~AppHost() {
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

int AppHost::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    int token = nextToken_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void AppHost::RemoveEventListener(int token) {
    std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
}

void AppHost::PumpEvents(Runtime& runtime) {
    // Checked ahead of sdlStarted_, so a signal still quits when SDL did not start. The exchange
    // clears the flag, so a request is acted on once.
    if (g_signalQuit.exchange(false)) runtime.Quit();
    if (!sdlStarted_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: runtime.Quit(); break;
            case SDL_APP_WILLENTERBACKGROUND: runtime.SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: runtime.SetPaused(false); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) runtime.SetPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) runtime.SetPaused(false);
                break;
            default: break;
        }
        for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(e);
    }
}

} // namespace Engine
