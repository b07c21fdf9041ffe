#pragma once
// `--start-game LEVEL`: starts a game in the arena through the main menu: once the GamePlay
// scene's controller has finished its start-up (the arena measured) and the menu is up, it
// presses the menu's start button, closes the lucky spin without an ad and calls
// StartGame(LEVEL). Where the scene has no layers or no menu template (bare test arenas) it
// calls PrepareGame(false) and StartGame(LEVEL) itself. The way into play at a chosen level for
// the bot, screenshots and scripts; the results and the spin start the games after it.
//
// The run starts in the arena without the splash scene, so the SDK starts without its ads
// facade and without fetching remote configuration; the starter brings up the ads facade (the
// simulated mediation SDK) so that rewarded offers in play behave as they do after the splash,
// and applies the --remote values over the defaults, as a fetch would have.

#include <string>
#include <utility>
#include <vector>

namespace Dino {

class ArenaStart {
public:
    // Seconds of frame time to wait for the controller before giving up.
    static constexpr double kTimeout = 20;

    using Pairs = std::vector<std::pair<std::string, std::string>>;

    explicit ArenaStart(int level, Pairs remoteValues = {}) : level_(level), remote_(std::move(remoteValues)) {}

    // Once a frame, before the frame runs. Returns false once it failed (see error()).
    bool Tick();
    bool started() const { return started_; }
    const std::string& error() const { return error_; }

private:
    void StartServices();
    // Presses start on the shown menu and answers the spin; false while the menu is not up yet.
    bool StartFromMenu();

    int level_;
    Pairs remote_;
    bool started_ = false;
    bool adsStarted_ = false;
    int readyFrames_ = 0;
    double waited_ = 0;
    std::string error_;
};

} // namespace Dino
