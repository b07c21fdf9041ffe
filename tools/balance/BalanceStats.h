#pragma once
// The numbers of the balance report, from the bot's per-game records (`dino --bot-log`): pure
// functions, so that the report's figures can be checked as tables.

#include <map>
#include <string>
#include <vector>

namespace Tools::Balance {

struct LevelUp {
    double seconds = 0;
    int from = 0, reached = 0, to = 0;
};

struct GameRecord {
    int game = 0; // 1 for the first game of its run
    double seconds = 0;
    bool over = false;
    std::string death; // ENEMY, BOSS, METEOR, NONE
    double kills = 0;
    double gold = 0;
    std::vector<LevelUp> levelUps;
    std::vector<std::pair<double, std::string>> frenzies; // start seconds, kind
};

// One JSON line of the bot's log; false (with `error` set) when it is not one.
bool ParseGameLine(const std::string& line, GameRecord& out, std::string& error);

// The p-th percentile (0-100) by linear interpolation between the closest ranks (the
// spreadsheet PERCENTILE.INC rule); NaN for no values.
double Percentile(std::vector<double> values, double p);

struct Histogram {
    double start = 0, width = 1;
    std::vector<int> counts; // bin i holds [start + i·width, start + (i+1)·width)
};
// `bins` bins of `width` from `start`; values below fall into the first bin, values at or past
// the end into the last, so every value is counted once.
Histogram MakeHistogram(const std::vector<double>& values, double start, double width, int bins);

// The level of a game at `seconds` of play: the starting level (the first level-up's `from`,
// or `startLevel` without any) until its first level-up, then each level-up's `to`.
int LevelAt(const GameRecord& game, double seconds, int startLevel = 1);

// Seconds of play to the first start of each frenzy kind in a game.
std::map<std::string, double> FirstFrenzyTimes(const GameRecord& game);

// Level-ups whose EXP crossed more than one level (reached − from > 1), and those EXP caused
// at all (reached > from); bought jumps are neither.
struct LevelUpCounts {
    int byExp = 0;
    int multiLevel = 0;
};
LevelUpCounts CountLevelUps(const std::vector<GameRecord>& games);

// For one run (its games in order), how it went with the frenzy kinds once they unlocked. The
// unlock game is the one in which the lifetime kills (the games' kills added up) reach
// `frenzyUnlock`: it draws random kinds from its next frenzy on, and every later game starts
// unlocked. Kinds count from the unlock game's start.
struct FrenzyUnlock {
    int unlockGame = -1; // index in the run; -1: the kills never reached the unlock
    int gamesToAll = -1; // games after the unlock game until every kind had started (0: within it); -1: never
    int gamesEnded = 0;  // games after the unlock game that ended
};
FrenzyUnlock FrenzyKindsAfterUnlock(const std::vector<GameRecord>& run, const std::vector<std::string>& kinds,
                                    double frenzyUnlock);

} // namespace Tools::Balance
