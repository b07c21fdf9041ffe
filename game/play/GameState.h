#pragma once
// GameState: everything one game of the arena changes, from StartGame to the next StartGame,
// which resets it with one assignment. Written only by the gameplay controller; the HUD, the
// automation driver, the bot and tests read it as GamePlayController::game (tests also stage
// situations through it). The countdowns run on scaled time except adInGameTime.

#include "framework/ui/ZuLayer.h"
#include "game/data/BonusType.h"
#include "game/data/FrenzyType.h"
#include "game/play/Countdown.h"
#include "platform/engine/Ref.h"

#include <map>
#include <vector>

namespace Dino {

struct GameState {
    int level = 1;
    int reviveCount = 0;           // revives used
    double exp = 0;                // inside the current level
    double expMax = 0;             // completes the current level
    double expCollected = 0;       // gained this game, shown on the HUD
    Countdown timeSpwanNext{0.1f}; // to the next regular spawn
    Countdown timeFreenzy;         // to the next frenzy; the warning comes at 5 s
    int streakCount = 0;
    int streakCountMax = 0;
    float streakTime = 0;     // the streak window, seconds
    float streakTimeHide = 0; // its fading last part
    Countdown streakTimeCur;  // left of the window
    Countdown immortalTime;   // shield left
    Countdown bonusTimeNext;  // to the next bonus pickup
    float bonusTime = 0;      // duration of the running timed bonus
    Countdown bonusTimeCur;   // left of it; its icon blinks in the last 2 s
    Countdown adInGameTime;   // to the next in-game ad offer, on unscaled time
    float spwamAPercent = 50; // spawn side balance, percent
    int spwamMiddleIndex = 0;
    float expBonusAll = 0; // permanent EXP bonus of owned characters, a fraction
    float expBonus = 1;    // EXP multiplier of the running bonus
    bool stopSpwam = false;
    FrenzyType frenzyLast = FrenzyType::NONE; // the frenzy that comes next
    std::vector<FrenzyType> frenzyList;       // the bag the following ones are drawn from
    BonusType curBonusType = BonusType::NONE; // the running timed bonus
    BonusType fixedNextBonus = BonusType::NONE;
    std::map<int, double> kills; // by enemy level
    double totalKill = 0;
    int bonusTaken = 0; // bonuses applied (a timed one refused while another runs is not)
    // Level reached while the breakthrough offer is open (0: no offer open). Further EXP
    // counts from it, and the open offer is updated instead of asked again.
    int levelPending = 0;
    Engine::Ref<ZuSdk::ZuLayer> breakthroughLayer;
};

} // namespace Dino
