// Bonuses and pauses: the BOOM blast, one timed bonus at a time, valueless EXP items, the
// in-game offer, and the pause count of overlapping popups.

#include "GamePlayFixture.h"

#include "game/play/ExpItem.h"

using namespace DinoTest;
using Dino::BonusType;
using Dino::GamePlayController;

namespace {

class GameBonusTest : public GamePlayFixture {};

TEST_F(GameBonusTest, BoomWithoutEnemiesAddsNothingButRestartsTheStreakWindow) {
    Start(1);
    // A nearly spent window makes the last check telling: only a restart by the blast can bring
    // the remaining time back to the full GetStreakTime(0).
    controller->game.streakTimeCur.Start(0.1f);
    controller->EatBonus(BonusType::BOOM, 0);
    EXPECT_EQ(controller->game.totalKill, 0);
    EXPECT_DOUBLE_EQ(controller->game.expCollected, 0);
    EXPECT_FLOAT_EQ(controller->game.streakTimeCur.Remaining(), controller->_data->GetStreakTime(0));
}

TEST_F(GameBonusTest, BoomEatsEveryLiveEnemyForItsPlainPoints) {
    Start(9);
    controller->game.streakCount = 4; // the blast's EXP ignores the streak
    for (int level : {1, 2, 3}) Enemy(level);
    controller->EatBonus(BonusType::BOOM, 0);
    EXPECT_TRUE(controller->enemies.empty());
    EXPECT_EQ(controller->game.totalKill, 3);
    EXPECT_DOUBLE_EQ(controller->game.expCollected, 10 + 20 + 40);
    // The blast's kills still count for the streak: the 4 set above plus 3 eaten enemies give 7,
    // although the points stayed at 10, 20 and 40.
    EXPECT_EQ(controller->game.streakCount, 7);
}

TEST_F(GameBonusTest, OneTimedBonusAtATime) {
    Start(1);
    controller->EatBonus(BonusType::EXP_X2, 8);
    // A bonus that comes while another one runs is dropped, neither swapped in nor queued: the
    // kind stays EXP_X2, its timer keeps 8 s instead of 10, and nothing follows when it ends.
    controller->EatBonus(BonusType::LEVEL_MAX, 10);
    EXPECT_EQ(controller->game.curBonusType, BonusType::EXP_X2);
    EXPECT_FLOAT_EQ(controller->game.bonusTimeCur.Remaining(), 8);
    EXPECT_FLOAT_EQ(controller->game.expBonus, 2);
    // Both clocks are pushed far beyond the run below, so that no enemy or new pickup arrives and
    // changes the bonus state in the meantime.
    controller->game.timeSpwanNext.Start(100);
    controller->game.bonusTimeNext.Start(100);
    // 81 frames of 0.1 s make 8.1 s, one frame more than the bonus lasts, so a rounding remainder
    // in the countdown cannot keep it alive.
    Frames(81);
    EXPECT_EQ(controller->game.curBonusType, BonusType::NONE);
    EXPECT_FLOAT_EQ(controller->game.expBonus, 1);
}

TEST_F(GameBonusTest, ValuelessExpItemGivesAShareOfTheLevel) {
    controller->_data->expMeatPercentLv = 0.05f;
    Start(1);
    controller->game.expMax = 1000;
    Dino::ExpItem* item = controller->expPool->BorrowObject()->GetComponent<Dino::ExpItem>();
    ASSERT_NE(item, nullptr);
    // An exp of -1 marks the item as valueless, and PlayerEatExp then takes the amount from the
    // level: 0.05 of expMax 1000 is 50. The check allows a small error because 0.05f is not exact.
    item->exp = -1;
    controller->PlayerEatExp(item);
    EXPECT_NEAR(controller->game.expCollected, 50, 1e-4);
    EXPECT_FALSE(item->isUsing) << "back in its pool";
}

TEST_F(GameBonusTest, ExpDropOutsideTheSafeBorderIsSkipped) {
    Start(1);
    const glm::vec2 x = controller->xSafeBorder, z = controller->ySafeBorder;
    // Counts the pool's items in use. Empty slots are passed over, and each bool adds 0 or 1.
    auto lent = [&] {
        int n = 0;
        for (auto& item : controller->expPool->pool) n += item && item->isUsing;
        return n;
    };
    // The second position decides. This one lies exactly on the left border, which already counts
    // as outside; the next one is 1 beyond the upper limit. ySafeBorder limits the world's z axis,
    // not y.
    controller->CreateExpDrop({0, 0, 0}, {x.x, 0, (z.x + z.y) / 2}, 5);
    controller->CreateExpDrop({0, 0, 0}, {0, 0, z.y + 1}, 5);
    EXPECT_EQ(lent(), 0);
    controller->CreateExpDrop({0, 0, 0}, {(x.x + x.y) / 2, 0, (z.x + z.y) / 2}, 5);
    EXPECT_EQ(lent(), 1);
}

TEST_F(GameBonusTest, InGameOfferSkipsTheGiantFormWhileATimedBonusRuns) {
    Kelvo::RemoteConfig::CONFIG.enableShowInGame = true;
    Kelvo::RemoteConfig::CONFIG.timeShowInGame = 30;
    Start(5);
    // A spent offer clock makes the offer due, so the running bonus is what holds it back at the
    // first bite.
    controller->game.adInGameTime.Start(0);
    controller->EatBonus(BonusType::IMMORTAL, 5);
    controller->EnemyAttacked(Enemy(1));
    EXPECT_TRUE(Hud()->bonusAds.empty()) << "no giant-form fallback over a running bonus";
    EXPECT_EQ(Shown<FakeBonusSelect>(), nullptr);
    controller->EndBonus();
    // Ending the bonus and zeroing its timer leave nothing running, whichever of the two the offer
    // check reads. The offer clock is not touched again, so the skipped attempt must have left the
    // offer due.
    controller->game.bonusTimeCur.Start(0);
    controller->EnemyAttacked(Enemy(1));
    EXPECT_EQ(Hud()->bonusAds, std::vector<BonusType>{BonusType::LEVEL_MAX}) << "checked again at the next bite";
}

TEST_F(GameBonusTest, OverlappingPopupsKeepTheGamePausedUntilTheLastCloses) {
    Start(1);
    GamePlayController::PauseGame(false); // a bonus offer
    GamePlayController::PauseGame(false); // the breakthrough it caused
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    GamePlayController::UnPauseGame();
    EXPECT_EQ(Engine::Time::timeScale(), 0) << "the other popup is still open";
    GamePlayController::UnPauseGame();
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    // The count must not fall below 0. At -1 the next PauseGame would only bring it back to 0, and
    // the game would run on behind an open popup.
    GamePlayController::UnPauseGame(); // a stray close
    EXPECT_EQ(GamePlayController::PauseCount(), 0);
    // This popup is never closed, so the next game begins with a count left over from the one
    // before.
    GamePlayController::PauseGame(false);
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    controller->EndGame();
    Start(1);
    EXPECT_EQ(GamePlayController::PauseCount(), 0) << "a new game starts unpaused";
    EXPECT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(GameBonusTest, PausedGameFreezesTimersButNotTheAdOfferClock) {
    Start(1);
    controller->game.adInGameTime.Start(5);
    const float frenzy = controller->game.timeFreenzy.Remaining();
    GamePlayController::PauseGame(false);
    // Ten frames are 1 s of real time: the offer clock falls from 5 to 4 while the time scale of 0
    // holds the frenzy countdown still.
    Frames(10);
    EXPECT_FLOAT_EQ(controller->game.timeFreenzy.Remaining(), frenzy);
    EXPECT_NEAR(controller->game.adInGameTime.Remaining(), 4, 1e-4);
    GamePlayController::UnPauseGame();
}

} // namespace
