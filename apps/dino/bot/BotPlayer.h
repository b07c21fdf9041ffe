#pragma once
// `--bot`: a player for headless runs. Once a frame, before the frame runs, it answers what
// covers the arena (ads, popups; see BotPopups), and while the game runs it drags the
// dinosaur with one finger through the input system: towards the prey it can eat, bonus
// pickups and EXP, away from dinosaurs that would hurt it, the boss and meteor strikes (see
// BotSteering). Now and then it taps a pickup (the tap takes it) or an offer on the HUD. Its
// choices come from its own generator seeded by --seed, so a run is reproducible and the
// game's random stream is the same as without the bot. The skill (BotSkill) decides whether it
// plays sharp (expert) or like a new player (casual: late, imprecise and now and then greedy).
//
// It plays whole rounds through the screens: the menu's start, the spin, the level start, the
// game, the results and the ranking, whose buttons lead to the next game. A round ends when a
// game has stopped for good (not while the revive offer is up). With `oneRound` (no time limit)
// the run ends once the first round is over and the next question (spin or menu) is up; it also
// ends when play has stopped with nothing left to answer for a second. The summary line is
// printed either way (BotSummary), with the saved gold at the end.

#include "apps/dino/bot/BotFinger.h"
#include "apps/dino/bot/BotGameLog.h"
#include "apps/dino/bot/BotPopups.h"
#include "apps/dino/bot/BotSkill.h"
#include "apps/dino/bot/BotSteering.h"
#include "apps/dino/bot/BotSummary.h"

#include <cstdint>
#include <optional>
#include <random>
#include <set>

namespace Dino {

class GamePlayController;

struct BotOptions {
    bool scripted = false; // a script drives the menu and the rating popup
    bool oneRound = false; // stop after the first round
    BotSkill skill = BotSkill::Expert;
};

class BotPlayer {
public:
    static constexpr double kEndedSeconds = 1;    // stopped play with nothing up for this long
    static constexpr double kTapPickupRate = 0.5; // chance a pickup on screen is tapped

    using Options = BotOptions;

    explicit BotPlayer(uint32_t seed, Options options = {})
        : rng_(seed), popups_(rng_, Choices(options)), options_(options) {
        if (options.skill == BotSkill::Casual) hand_.emplace(seed);
    }

    void Tick();
    bool finished() const { return finished_; }
    // Whether a game ever started while the bot watched; a run without one has nothing to report.
    bool reachedGame() const { return started_; }
    // The summary with the saved gold as it stands now.
    const BotSummary& summary();
    // Every game played so far, the last one's gold closed at the saved gold now.
    const BotGameLog& gameLog();

    // The arena as the bot sees it, on the ground plane.
    static BotView Look(const GamePlayController& controller);

private:
    static BotChoices Choices(const Options& options) {
        BotChoices choices;
        choices.scripted = options.scripted;
        return choices;
    }
    void Play(GamePlayController& controller);
    // Counts the round once the game that stopped has ended for good.
    void WatchRound(const GamePlayController& controller);
    static double SavedGold();

    std::mt19937 rng_;
    BotPopups popups_;
    BotFinger finger_;
    Options options_;
    BotSummary summary_;
    BotGameLog log_;
    std::optional<CasualHand> hand_;    // casual skill only
    std::set<uint64_t> pickupsDecided_; // pickups already considered for a tap, by object id
    bool started_ = false;
    bool finished_ = false;
    double stoppedFor_ = 0;
    bool wasPlaying_ = false;
    bool endPending_ = false; // play stopped; a round unless the revive brings it back
};

} // namespace Dino
