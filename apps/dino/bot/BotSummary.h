#pragma once
// What the bot saw of its games, printed at the end of the run as one line of JSON on stdout:
//   {"level":4,"kills":37,"bestStreak":6,"frenzies":["CRAZY_DINO","METEOR_RAIN"],
//    "revives":1,"bonuses":2,"gameOver":true,"rounds":3,"gold":410,"gameSeconds":171.4}
// level is the highest level reached, kills the kills of all games (the one running too),
// bestStreak the longest streak, frenzies the kinds that started (first-seen order, each
// once), revives and bonuses those used and taken in all games, gameOver whether a game ended
// before the time limit, rounds the games that ended, gold the saved gold at the end, and
// gameSeconds the play time of the first game, from its start to its final game over (revives
// included, paused popups not; to the end of the run if it never ended), in tenths.

#include "game/data/FrenzyType.h"

#include <string>
#include <vector>

namespace Dino {

class GamePlayController;

class BotSummary {
public:
    // Takes this frame's state of the game; call once a frame while a game runs or just ended.
    // `dt` is the play time the frame added. Returns the kind of frenzy that started (NONE: none).
    FrenzyType Observe(const GamePlayController& controller, float dt = 0);
    void SetGameOver() { gameOver_ = true; }
    // The game observed last has ended: its counts join the totals.
    void EndRound();
    void SetGold(double gold) { gold_ = gold; }
    int rounds() const { return rounds_; }
    double gameSeconds() const { return firstGameSeconds_; }
    bool gameOver() const { return gameOver_; }

    int level() const { return level_; }
    // Kills of all games, the one running too (as in the summary line).
    double kills() const { return total_.kills + game_.kills; }
    // The kinds of frenzy that started, in first-seen order.
    const std::vector<FrenzyType>& frenzies() const { return frenzies_; }
    std::string JsonLine() const;

    static const char* FrenzyName(FrenzyType type);

private:
    void SawFrenzy(FrenzyType type);

    struct Counts {
        double kills = 0;
        int revives = 0;
        int bonuses = 0;
    };
    int level_ = 0;
    int bestStreak_ = 0;
    Counts game_;  // the game being observed
    Counts total_; // the games that ended
    int rounds_ = 0;
    double gold_ = 0;
    double firstGameSeconds_ = 0;
    bool gameOver_ = false;
    std::vector<FrenzyType> frenzies_;
    // Countdown and kind of the next frenzy as of the last observation.
    bool observed_ = false;
    float lastTimeFrenzy_ = 0;
    FrenzyType lastNext_ = FrenzyType::NONE;
};

} // namespace Dino
