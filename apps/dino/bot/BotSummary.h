#pragma once
// What the bot saw of its game, printed at the end of the run as one line of JSON on stdout:
//   {"level":4,"kills":37,"bestStreak":6,"frenzies":["CRAZY_DINO","METEOR_RAIN"],
//    "revives":1,"bonuses":2,"gameOver":true}
// level is the highest level reached, kills the game's kills, bestStreak the longest streak,
// frenzies the kinds that started (first-seen order, each once), revives the revives used,
// bonuses the bonuses taken, gameOver whether the game ended before the time limit.

#include "game/data/FrenzyType.h"

#include <string>
#include <vector>

namespace Dino {

class GamePlayController;

class BotSummary {
public:
    // Takes this frame's state of the game; call once a frame while a game runs or just ended.
    void Observe(const GamePlayController& controller);
    void SetGameOver() { gameOver_ = true; }
    bool gameOver() const { return gameOver_; }

    int level() const { return level_; }
    double kills() const { return kills_; }
    // The kinds of frenzy that started, in first-seen order.
    const std::vector<FrenzyType>& frenzies() const { return frenzies_; }
    std::string JsonLine() const;

    static const char* FrenzyName(FrenzyType type);

private:
    void SawFrenzy(FrenzyType type);

    int level_ = 0;
    double kills_ = 0;
    int bestStreak_ = 0;
    int revives_ = 0;
    int bonuses_ = 0;
    bool gameOver_ = false;
    std::vector<FrenzyType> frenzies_;
    // Countdown and kind of the next frenzy as of the last observation.
    bool observed_ = false;
    float lastTimeFrenzy_ = 0;
    FrenzyType lastNext_ = FrenzyType::NONE;
};

} // namespace Dino
