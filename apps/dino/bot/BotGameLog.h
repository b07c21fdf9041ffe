#pragma once
// `--bot-log FILE`: what the balance report needs of each game the bot played, one line of JSON
// per game, written at the end of the run (a game still running then is the last line):
//   {"game":1,"seconds":171.4,"over":true,"death":"ENEMY","kills":58,"gold":130,
//    "levelUps":[[12.5,1,2,2],[30.1,2,3,6]],"frenzies":[[45.0,"CRAZY_DINO"]]}
// seconds is play time (paused popups do not count; revives do), death what took the last
// heart (ENEMY, BOSS, METEOR; NONE for a game cut by the time limit), gold the change of the
// saved gold from this game's start to the next one's (or the end of the run), which takes in
// the end screens' pay and what the bot spent. levelUps are [seconds, from, reached, to]:
// reached is where EXP took the player (the breakthrough offer's level; `from` for a jump
// bought on the HUD without EXP), to where it went (reached + 3 for a bought breakthrough).
// frenzies are [seconds, kind] as they started.

#include "game/data/FrenzyType.h"
#include "game/play/DinoMe.h"

#include <string>
#include <vector>

namespace Dino {

class GamePlayController;

struct BotGameRecord {
    struct LevelUp {
        double seconds = 0;
        int from = 0, reached = 0, to = 0;
    };
    struct Frenzy {
        double seconds = 0;
        FrenzyType kind = FrenzyType::NONE;
    };
    double seconds = 0;
    bool over = false;
    HurtBy death = HurtBy::None;
    double kills = 0;
    double gold = 0;
    std::vector<LevelUp> levelUps;
    std::vector<Frenzy> frenzies;
};

class BotGameLog {
public:
    // One frame of a game: `dt` the play time it added, `frenzyStarted` the kind that started
    // in it (NONE: none), `gold` the saved gold now. A frame of play after EndGame opens a new game.
    void Observe(const GamePlayController& controller, float dt, FrenzyType frenzyStarted, double gold);
    // The game observed last ended for good.
    void EndGame(HurtBy death);
    // Closes the gold of the last game at `gold` (the end of the run); the records are then complete.
    void Finish(double gold);

    const std::vector<BotGameRecord>& games() const { return games_; }
    static const char* HurtName(HurtBy hurt);
    // One JSON line per game, each ending in a newline.
    std::string JsonLines() const;

private:
    std::vector<BotGameRecord> games_;
    bool open_ = false; // the last record is a game still going
    double startGold_ = 0;
    int level_ = 0;
    int pending_ = 0; // the breakthrough offer's level while it is open
};

} // namespace Dino
