#pragma once
// `--start-game LEVEL`: starts a game in the arena the way the main menu and the lucky spin
// will: once the GamePlay scene's controller has finished its start-up (the arena measured),
// PrepareGame(false), then StartGame(LEVEL). Until the menu screens exist this is the way into
// play for the bot, screenshots and scripts.
//
// The run starts in the arena without the splash scene, so the SDK starts without its ads
// facade and without fetching remote configuration; the starter brings up the ads facade (the
// simulated mediation SDK) so that rewarded offers in play behave as they do after the splash,
// and applies the --remote values over the defaults, as a fetch would have.
//
// With `replay` (a person playing, not the bot), a game that has ended and left nothing open
// for kReplaySeconds starts again at level 1, as declining the lucky spin does; until the
// results and spin screens exist nothing else would start the next game.

#include <string>
#include <utility>
#include <vector>

namespace Dino {

class ArenaStart {
public:
    // Seconds of frame time to wait for the controller before giving up.
    static constexpr double kTimeout = 20;
    static constexpr double kReplaySeconds = 2;

    using Pairs = std::vector<std::pair<std::string, std::string>>;

    explicit ArenaStart(int level, Pairs remoteValues = {}, bool replay = false)
        : level_(level), remote_(std::move(remoteValues)), replay_(replay) {}

    // Once a frame, before the frame runs. Returns false once it failed (see error()).
    bool Tick();
    bool started() const { return started_; }
    const std::string& error() const { return error_; }

private:
    void StartServices();
    void ReplayAfterTheEnd();

    int level_;
    Pairs remote_;
    bool replay_ = false;
    double endedFor_ = 0;
    bool started_ = false;
    bool adsStarted_ = false;
    int readyFrames_ = 0;
    double waited_ = 0;
    std::string error_;
};

} // namespace Dino
