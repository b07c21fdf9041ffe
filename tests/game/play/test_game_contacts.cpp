// What the player's dinosaur does on contact: eat, get bitten, pass through with the shield,
// eat everything in the giant form; death and the revive shield.

#include "GamePlayFixture.h"

using namespace DinoTest;

namespace {

class GameContactsTest : public GamePlayFixture {};

// An enemy up to the player's own level is eaten. A stronger one costs hearts, stays alive and
// adds no kill, and the game stops once no heart is left.
TEST_F(GameContactsTest, DamageByLevelDifference) {
    struct Case {
        int player, enemy;
        bool heartByLevel;
        int hpLeft;
        bool eaten;
    };
    const Case cases[] = {
        {5, 5, true, 3, true},   // same level: eaten
        {5, 4, true, 3, true},   // weaker: eaten
        {5, 6, true, 2, false},  // one above: one heart
        {5, 8, true, 0, false},  // three above: all hearts at once
        {5, 8, false, 2, false}, // without heartByLevel every bite costs one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << " vs " << c.enemy << " heartByLevel=" << c.heartByLevel);
        // The config is global and keeps the value of the previous row, so every row sets it
        // before its game starts.
        Kelvo::RemoteConfig::CONFIG.heartByLevel = c.heartByLevel;
        Start(c.player);
        Dino::DinoEnemy* enemy = Enemy(c.enemy);
        Touch(enemy);
        EXPECT_EQ(Me()->hp, c.hpLeft);
        EXPECT_EQ(!enemy->isLive, c.eaten);
        EXPECT_EQ(controller->game.totalKill, c.eaten ? 1 : 0);
        EXPECT_EQ(Dino::GamePlayController::isPlaying, c.hpLeft > 0);
        // A death leaves the game waiting for the answer to the revive, and declining it ends that
        // game. A surviving player's game has to be ended by hand, so that the next row starts
        // from a finished one.
        if (c.hpLeft == 0) {
            ASSERT_NE(Shown<FakeGameOver>(), nullptr) << "death offers the revive";
            Shown<FakeGameOver>()->pending.Answer(false);
        } else {
            controller->EndGame();
        }
    }
}

TEST_F(GameContactsTest, ShieldPassesAStrongerEnemyWithoutEatingIt) {
    Start(2);
    controller->PlayerImmortal(3);
    // Seven levels above the player, this enemy would cost hearts without the shield, so the
    // unchanged 3 are the shield's doing.
    Dino::DinoEnemy* enemy = Enemy(9);
    Touch(enemy);
    EXPECT_EQ(Me()->hp, 3);
    EXPECT_TRUE(enemy->isLive);
    EXPECT_EQ(controller->game.totalKill, 0);
}

TEST_F(GameContactsTest, GiantFormEatsEveryLevel) {
    Start(1);
    controller->EatBonus(Dino::BonusType::LEVEL_MAX, 10);
    ASSERT_TRUE(Me()->isLevelMax);
    // For a player of level 1 only the first of these would be food; 7 and 40 are eaten because
    // the form ignores levels.
    for (int level : {1, 7, 40}) {
        Dino::DinoEnemy* enemy = Enemy(level);
        Touch(enemy);
        EXPECT_FALSE(enemy->isLive) << level;
    }
    EXPECT_EQ(Me()->hp, 3);
    EXPECT_EQ(controller->game.totalKill, 3);
    // The form ends together with the bonus, without waiting for the 10 s to run out.
    controller->EndBonus();
    EXPECT_FALSE(Me()->isLevelMax);
}

TEST_F(GameContactsTest, ReviveGivesTwoSecondsOfShieldThenEnemiesHurtAgain) {
    Start(1);
    Me()->Attacked(3);
    EXPECT_FALSE(Dino::GamePlayController::isPlaying);
    ASSERT_NE(Shown<FakeGameOver>(), nullptr);
    Shown<FakeGameOver>()->pending.Answer(true);
    EXPECT_TRUE(Dino::GamePlayController::isPlaying);
    EXPECT_EQ(Me()->hp, 3);
    EXPECT_EQ(controller->game.reviveCount, 1);
    EXPECT_TRUE(Me()->isImmortal);
    // Keeps regular spawns away while the frames run, so the contacts made by hand below are the
    // only ones.
    controller->game.timeSpwanNext.Start(100);
    Frames(19); // 1.9 s
    EXPECT_TRUE(Me()->isImmortal);
    Touch(Enemy(4));
    EXPECT_EQ(Me()->hp, 3);
    // 21 frames make 2.1 s, just past the shield. The enemy of level 2 is one above the player, so
    // its bite costs one heart and 3 becomes 2.
    Frames(2);
    EXPECT_FALSE(Me()->isImmortal);
    Touch(Enemy(2));
    EXPECT_EQ(Me()->hp, 2);
}

TEST_F(GameContactsTest, NothingHappensToADeadDinosaurOrWithADepartedEnemy) {
    Start(3);
    Dino::DinoEnemy* gone = Enemy(1);
    // At level 1 against 3 this enemy would be eaten, so its departure alone makes the contact
    // count for nothing.
    gone->EndGame(true);
    Touch(gone);
    EXPECT_EQ(controller->game.totalKill, 0);
    // Only the flag is cleared, without the death flow of Attacked. The next enemy is live and
    // weaker, which leaves the player's own state as the reason why no kill is added.
    Me()->isLive = false;
    Touch(Enemy(1));
    EXPECT_EQ(controller->game.totalKill, 0);
}

TEST_F(GameContactsTest, AGameWithoutKillsGoesStraightBackToPreparing) {
    Start(1);
    Me()->Attacked(3);
    // With no kills, neither the rating nor the results stand between the declined revive and the
    // preparation of the next game.
    Shown<FakeGameOver>()->pending.Answer(false);
    EXPECT_FALSE(Dino::GamePlayController::isPlaying);
    EXPECT_FALSE(Me()->gameObject()->activeSelf());
    EXPECT_TRUE(controller->enemies.empty());
    EXPECT_NE(controller->Hud(), nullptr) << "PrepareGame showed the HUD for the next game";
}

} // namespace
