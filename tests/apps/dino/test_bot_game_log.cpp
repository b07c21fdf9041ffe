// The bot's per-game log: games split at a final game over (not at a revive), level-ups with
// the level EXP reached, frenzies and the gold of each game, and the JSON lines.

#include "apps/dino/bot/BotGameLog.h"
#include "ControllerStateFixture.h"

#include <nlohmann/json.hpp>

using namespace Dino;

namespace {

class BotGameLogTest : public DinoTest::ControllerStateFixture {
protected:
    void Frame(float dt, double gold, FrenzyType started = FrenzyType::NONE) { log.Observe(*c, dt, started, gold); }
    BotGameLog log;
};

} // namespace

TEST_F(BotGameLogTest, LevelUpsTellExpFromBoughtJumps) {
    Frame(1, 0);
    c->game.levelPending = 2; // EXP reached level 2: the offer is open
    Frame(1, 0);
    c->game.levelPending = 0;
    c->game.level = 5; // bought: reached + 3
    Frame(1, 0);
    c->game.levelPending = 8; // three levels at once, declined
    Frame(1, 0);
    c->game.levelPending = 0;
    c->game.level = 8;
    Frame(1, 0);
    c->game.level = 11; // the HUD's level-up button: no EXP
    Frame(1, 0);
    ASSERT_EQ(log.games().size(), 1u);
    const auto& ups = log.games()[0].levelUps;
    ASSERT_EQ(ups.size(), 3u);
    struct Case {
        int from, reached, to;
    };
    const std::vector<Case> expected = {{1, 2, 5}, {5, 8, 8}, {8, 8, 11}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ups[i].from, expected[i].from) << i;
        EXPECT_EQ(ups[i].reached, expected[i].reached) << i;
        EXPECT_EQ(ups[i].to, expected[i].to) << i;
    }
    EXPECT_DOUBLE_EQ(ups[0].seconds, 3);
}

TEST_F(BotGameLogTest, AReviveKeepsTheGameAndAFinalGameOverStartsTheNext) {
    Frame(10, 100, FrenzyType::CRAZY_DINO);
    GamePlayController::isPlaying = false; // the revive offer
    Frame(5, 100);
    GamePlayController::isPlaying = true; // revived
    c->game.totalKill = 12;
    Frame(10, 130);
    log.EndGame(HurtBy::Boss);
    GamePlayController::isPlaying = false; // end screens pay
    Frame(1, 190);
    GamePlayController::isPlaying = true;
    c->game = {};
    Frame(2, 250, FrenzyType::METEOR_RAIN);
    log.Finish(240); // the run ends in the second game
    ASSERT_EQ(log.games().size(), 2u);
    const BotGameRecord& first = log.games()[0];
    EXPECT_DOUBLE_EQ(first.seconds, 20);
    EXPECT_TRUE(first.over);
    EXPECT_EQ(first.death, HurtBy::Boss);
    EXPECT_DOUBLE_EQ(first.kills, 12);
    EXPECT_DOUBLE_EQ(first.gold, 150); // 100 at its start, 250 at the next game's
    EXPECT_FALSE(log.games()[1].over);
    EXPECT_DOUBLE_EQ(log.games()[1].gold, -10);

    std::istringstream lines(log.JsonLines());
    std::string line;
    std::vector<nlohmann::json> parsed;
    while (std::getline(lines, line)) parsed.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].dump(), R"({"death":"BOSS","frenzies":[[10.0,"CRAZY_DINO"]],"game":1,"gold":150,)"
                                R"("kills":12,"levelUps":[],"over":true,"seconds":20.0})");
    EXPECT_EQ(parsed[1]["death"], "NONE");
    EXPECT_EQ(parsed[1]["frenzies"][0][1], "METEOR_RAIN");
}
