#pragma once
// `--bot`: a player for headless runs. Once a frame, before the frame runs, it answers what
// covers the arena (ads, popups; see BotPopups), and while the game runs it drags the
// dinosaur with one finger through the input system: towards the prey it can eat, bonus
// pickups and EXP, away from dinosaurs that would hurt it, the boss and meteor strikes (see
// BotSteering). Now and then it taps a pickup (the tap takes it) or an offer on the HUD. Its
// choices come from its own generator seeded by --seed, so a run is reproducible and the
// game's random stream is the same as without the bot.
//
// The game counts as over once play has stopped with nothing left to answer for a second (the
// revive offer declined and the game ended). The run then ends; the summary line is printed
// either way (BotSummary).

#include "apps/dino/bot/BotFinger.h"
#include "apps/dino/bot/BotPopups.h"
#include "apps/dino/bot/BotSteering.h"
#include "apps/dino/bot/BotSummary.h"

#include <cstdint>
#include <random>
#include <set>

namespace Dino {

class GamePlayController;

class BotPlayer {
public:
    static constexpr double kEndedSeconds = 1;    // stopped play with nothing up for this long
    static constexpr double kTapPickupRate = 0.5; // chance a pickup on screen is tapped

    explicit BotPlayer(uint32_t seed) : rng_(seed), popups_(rng_) {}

    void Tick();
    bool finished() const { return finished_; }
    // Whether a game ever started while the bot watched; a run without one has nothing to report.
    bool reachedGame() const { return started_; }
    const BotSummary& summary() const { return summary_; }

    // The arena as the bot sees it, on the ground plane.
    static BotView Look(const GamePlayController& controller);

private:
    void Play(GamePlayController& controller);

    std::mt19937 rng_;
    BotPopups popups_;
    BotFinger finger_;
    BotSummary summary_;
    std::set<uint64_t> pickupsDecided_; // pickups already considered for a tap, by object id
    bool started_ = false;
    bool finished_ = false;
    double stoppedFor_ = 0;
};

} // namespace Dino
