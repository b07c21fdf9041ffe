#pragma once
// The tuning asset: designer values and the formulas that turn them into gameplay numbers.
// Loaded from "Data/GamePlayData" (assets/Data/GamePlayData.json; docs/tuning.md explains the
// numbers). Read-only during play except `frenzies` (SetFrenzyList). `Random` below is the
// engine's generator: float ranges include both ends, integer ranges exclude the upper one.

#include "game/data/FrenzyType.h"
#include "game/data/GamePlayRows.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dino {

class GamePlayData {
public:
    float dTmax = 0;                   // upper bound of the random extra spawn delay, seconds
    float dTmin = 0;                   // lower bound of that delay, seconds
    float tFrenzy = 1;                 // seconds between frenzies; > 0
    std::vector<DataByPlayerLv> listT; // base spawn interval by player level, seconds
    std::vector<DataByPlayerLv> listK; // weight of weak enemy levels by player level, percent
    float streakGrowth = 0;            // EXP multiplier growth per streak kill
    float streakTStart = 0;            // streak window after the first kill, seconds
    float streakTMin = 0;              // shortest streak window, seconds
    float streakTGround = 0;           // window shrink per further kill, seconds
    float mPoint = 1;                  // EXP growth base per enemy level
    float startPoint = 0;              // EXP of a level-1 enemy
    float kKill = 1;                   // exponent of the kills-per-level curve
    int startKill = 0;                 // kills needed at level 1
    float growthKill = 0;              // factor of the kills-per-level curve
    int killRequireMax = 0;            // cap of kills per level
    std::vector<int> enemyIDs;         // species in level order; non-empty
    std::vector<DataBonusRate> bonusRates;
    std::vector<FrenzyType> frenzies; // entry 0 is the only frenzy before frenzies unlock
    float expMeatPercentLv = 0;       // share of the level's EXP requirement a valueless EXP item gives
    std::vector<DataCharactor> dataChars;
    DataTree treeDatas;

    // floor(mPoint^(enemyLV − 1) × startPoint × (1 + streakGrowth × streakCount)): the streak
    // factor in single precision, the power and products in double.
    double GetEnemyPoint(int enemyLV, int streakCount) const;
    // min(floor((playerLV − 1)^kKill × growthKill + startKill), killRequireMax), all in double
    // and only then converted, so huge levels give killRequireMax instead of overflowing.
    int GetKillRequire(int playerLV) const;
    // GetEnemyPoint(enemyLV, 0) × GetKillRequire(playerLV). Leaving level L needs (L, L).
    double GetExpRequire(int enemyLV, int playerLV) const;
    // max(streakTMin, streakTStart − streakTGround × (streakCount − 1)), seconds.
    float GetStreakTime(int streakCount) const;
    // streakGrowth × streakCount.
    float GetStreakBonus(int streakCount) const;
    // First applying listT value + Random(dTmin, dTmax); 1 second when no row applies.
    float GetTimeSpwanNext(int playerLV) const;
    // Level of a newly spawned enemy; `timeFreenzy` is the countdown to the next frenzy. Draws
    // Random(0, 100) first, then the level offset.
    int GetEnemyLevelSpwam(int playerLV, float timeFreenzy) const;
    // enemyIDs[(enemyLV − 1) mod length] (levels below 1 wrap backwards).
    int GetEnemyIdByLevel(int enemyLV) const;
    // (enemyLV − 1) / length, integer division: how often the species list has wrapped.
    int GetEnemyLoopNumber(int enemyLV) const;
    // A weighted random bonus row, or nullptr when none can be chosen. Skips timed rows while a
    // timed bonus runs (`curBonusType` ≠ NONE) and HEART at full hearts. The pointer lives as
    // long as this asset.
    const DataBonusRate* GetBonusType(bool isHeartMax, BonusType curBonusType) const;
    // First row with that id, or nullptr.
    const DataCharactor* GetCharactorDataById(int id) const;
    // Replaces `frenzies` with the comma-separated kinds in `frenzyList` ("1,2,3,4"). Empty
    // text keeps the list; so does any piece that is not a whole number from 1 to 4 (a 0 or 5
    // would stop every later frenzy of the game), with a log line.
    void SetFrenzyList(std::string_view frenzyList);

    // For Resources::Load<GamePlayData>(path). Refuses (logged, nullptr) a file that is not a
    // valid asset, and one that breaks the formulas' assumptions: tFrenzy ≤ 0, no enemy ids,
    // an empty tree list.
    static std::shared_ptr<GamePlayData> LoadResource(const std::string& path);
    // The same checks on text already read; `error` says what is wrong.
    static std::shared_ptr<GamePlayData> FromText(std::string_view text, const std::string& file, std::string& error);

    static constexpr auto JsonFields() {
        using G = GamePlayData;
        return std::make_tuple(
            Engine::JsonField("dTmax", &G::dTmax), Engine::JsonField("dTmin", &G::dTmin),
            Engine::JsonField("tFrenzy", &G::tFrenzy), Engine::JsonField("listT", &G::listT),
            Engine::JsonField("listK", &G::listK), Engine::JsonField("streakGrowth", &G::streakGrowth),
            Engine::JsonField("streakTStart", &G::streakTStart), Engine::JsonField("streakTMin", &G::streakTMin),
            Engine::JsonField("streakTGround", &G::streakTGround), Engine::JsonField("mPoint", &G::mPoint),
            Engine::JsonField("startPoint", &G::startPoint), Engine::JsonField("kKill", &G::kKill),
            Engine::JsonField("startKill", &G::startKill), Engine::JsonField("growthKill", &G::growthKill),
            Engine::JsonField("killRequireMax", &G::killRequireMax), Engine::JsonField("enemyIDs", &G::enemyIDs),
            Engine::JsonField("bonusRates", &G::bonusRates), Engine::JsonField("frenzies", &G::frenzies),
            Engine::JsonField("expMeatPercentLv", &G::expMeatPercentLv), Engine::JsonField("dataChars", &G::dataChars),
            Engine::JsonField("treeDatas", &G::treeDatas));
    }
};

} // namespace Dino
