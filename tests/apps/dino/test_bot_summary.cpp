// The bot's summary: highest values over the game, frenzy kinds as they start, the first
// game's play time, and the shape of the JSON line.

#include "apps/dino/bot/BotSummary.h"
#include "ControllerStateFixture.h"

#include <nlohmann/json.hpp>

using namespace Dino;

namespace {

class BotSummaryTest : public DinoTest::ControllerStateFixture {
protected:
    void Step(float timeFrenzy, FrenzyType next) {
        c->game.timeFreenzy.Start(timeFrenzy);
        c->game.frenzyLast = next;
        summary.Observe(*c);
    }
    BotSummary summary;
};

} // namespace

TEST_F(BotSummaryTest, FrenziesCountWhenTheirCountdownRunsOutEachKindOnce) {
    Step(30, FrenzyType::METEOR_RAIN);
    Step(4, FrenzyType::METEOR_RAIN);
    Step(-0.01f, FrenzyType::DINO_BOSS); // the meteors start; the boss is announced next
    Step(-0.01f, FrenzyType::DINO_BOSS); // still raining
    Step(30, FrenzyType::DINO_BOSS);     // the rain ended: no new start
    Step(0.02f, FrenzyType::CRAZY_DINO);
    Step(30, FrenzyType::METEOR_RAIN); // the rush restarts the countdown at once
    Step(0.01f, FrenzyType::METEOR_RAIN);
    Step(-0.01f, FrenzyType::METEOR_RAIN);
    EXPECT_EQ(summary.frenzies(), (std::vector<FrenzyType>{FrenzyType::METEOR_RAIN, FrenzyType::CRAZY_DINO}));
}

TEST_F(BotSummaryTest, AStartedGameAfterAStopIsNotAFrenzy) {
    Step(0.5f, FrenzyType::DINO_CIRCLE);
    GamePlayController::isPlaying = false; // game over: timers stand
    Step(0.5f, FrenzyType::DINO_CIRCLE);
    GamePlayController::isPlaying = true; // a new game resets the countdown upwards
    Step(30, FrenzyType::DINO_CIRCLE);
    EXPECT_TRUE(summary.frenzies().empty());
}

TEST_F(BotSummaryTest, TheLineHoldsTheBestValuesOfTheGame) {
    c->game.level = 4;
    c->game.totalKill = 12;
    c->game.streakCount = 3;
    c->game.streakCountMax = 5;
    c->game.reviveCount = 1;
    c->game.bonusTaken = 2;
    summary.Observe(*c);
    c->game.level = 3; // a lower value later does not lower the summary
    c->game.streakCountMax = 2;
    c->game.streakCount = 7;
    summary.Observe(*c);
    summary.SetGameOver();
    summary.SetGold(140);
    EXPECT_EQ(summary.JsonLine(),
              R"({"level":4,"kills":12,"bestStreak":7,"frenzies":[],"revives":1,"bonuses":2,"gameOver":true,)"
              R"("rounds":0,"gold":140,"gameSeconds":0.0})");
    EXPECT_EQ(summary.JsonLine().find('\n'), std::string::npos);
}

TEST_F(BotSummaryTest, RoundsAddTheirCountsTheRunningGameToo) {
    c->game.totalKill = 12;
    c->game.reviveCount = 1;
    summary.Observe(*c);
    summary.EndRound();
    c->game = {}; // the next game starts from zero
    c->game.level = 2;
    c->game.totalKill = 5;
    c->game.bonusTaken = 3;
    summary.Observe(*c);
    summary.EndRound();
    c->game = {};
    c->game.totalKill = 4; // a third game, still running at the end
    summary.Observe(*c);
    EXPECT_EQ(summary.rounds(), 2);
    EXPECT_EQ(summary.JsonLine(), R"({"level":2,"kills":21,"bestStreak":0,"frenzies":[],"revives":1,"bonuses":3,)"
                                  R"("gameOver":false,"rounds":2,"gold":0,"gameSeconds":0.0})");
}

TEST_F(BotSummaryTest, GameSecondsArePlayTimeOfTheFirstGameOnly) {
    summary.Observe(*c, 1.25f);
    GamePlayController::isPlaying = false; // the revive offer is up: no play time
    summary.Observe(*c, 5);
    GamePlayController::isPlaying = true; // revived: the same game goes on
    summary.Observe(*c, 0.5f);
    summary.Observe(*c, 0); // paused by a popup
    summary.EndRound();
    summary.Observe(*c, 30); // the second game
    EXPECT_DOUBLE_EQ(summary.gameSeconds(), 1.75);
    EXPECT_NE(summary.JsonLine().find(R"("gameSeconds":1.8})"), std::string::npos) << summary.JsonLine();
}

TEST_F(BotSummaryTest, ObserveNamesTheFrenzyThatStartedThisFrame) {
    struct Case {
        float timeFrenzy;
        FrenzyType next, started;
    };
    const std::vector<Case> cases = {
        {3, FrenzyType::DINO_BOSS, FrenzyType::NONE},
        {-0.01f, FrenzyType::CRAZY_DINO, FrenzyType::DINO_BOSS},
        {-0.01f, FrenzyType::CRAZY_DINO, FrenzyType::NONE}, // still running
        {45, FrenzyType::CRAZY_DINO, FrenzyType::NONE},     // it ended
        {0.01f, FrenzyType::CRAZY_DINO, FrenzyType::NONE},
        {45, FrenzyType::METEOR_RAIN, FrenzyType::CRAZY_DINO}, // the rush restarts at once
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        c->game.timeFreenzy.Start(cases[i].timeFrenzy);
        c->game.frenzyLast = cases[i].next;
        EXPECT_EQ(summary.Observe(*c), cases[i].started) << i;
    }
}
