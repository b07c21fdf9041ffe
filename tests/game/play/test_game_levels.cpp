// EXP, level-ups and the breakthrough offer: when a level completes, what the offer shows, and
// what each answer gives.

#include "GamePlayFixture.h"

using namespace DinoTest;
using Dino::GamePlayController;

namespace {

class GameLevelsTest : public GamePlayFixture {
protected:
    // Bites `n` enemies of `level` one after another.
    void Bite(int n, int level) {
        // Calls EnemyAttacked directly instead of going through Touch, so no contact rule decides
        // who eats whom.
        for (int i = 0; i < n; ++i) controller->EnemyAttacked(Enemy(level));
    }
    // Null until an offer has been shown, which is how the tests tell that none is open yet.
    FakeBreakthrough* Offer() const { return Shown<FakeBreakthrough>(); }
};

TEST_F(GameLevelsTest, FirstLevelCompletesOnTheStartKillthBite) {
    Start(1);
    // Read from the data, so the test still fits when startKill is tuned: one bite fewer must not
    // complete the level, and the next one must.
    const int startKill = controller->_data->startKill;
    Bite(startKill - 1, 1);
    EXPECT_EQ(Offer(), nullptr) << "no offer before the level is complete";
    EXPECT_EQ(controller->game.level, 1);
    Bite(1, 1);
    ASSERT_NE(Offer(), nullptr);
    // Declining would lead to level 2 and accepting to three levels more, 2 + 3 = 5.
    EXPECT_EQ(Offer()->levelCur, 2);
    EXPECT_EQ(Offer()->levelMax, 5);
    EXPECT_EQ(controller->game.level, 1) << "the level changes only with the answer";
}

TEST_F(GameLevelsTest, ExpOverThreeLevelsOpensOneOfferForPlusThreeAndPlusSix) {
    Start(1);
    // Levels 1, 2 and 3 need 30, 80 and 200 EXP.
    controller->ExpAdd(30 + 80 + 200 + 5);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->pending.inits, 1);
    EXPECT_EQ(Offer()->levelCur, 4);
    EXPECT_EQ(Offer()->levelMax, 7);
    EXPECT_DOUBLE_EQ(controller->game.exp, 5);
}

TEST_F(GameLevelsTest, DecliningLevelsUpPaysTenGoldAndKeepsTheJumpOnTheHud) {
    Start(1);
    // Gold belongs to the user and not to the game, so it is compared with the amount before the
    // answer.
    const double goldBefore = Dino::DatabaseController::_user->gold;
    controller->ExpAdd(30);
    ASSERT_NE(Offer(), nullptr);
    Offer()->pending.Answer(false);
    EXPECT_EQ(controller->game.level, 2);
    EXPECT_EQ(Me()->level, 2);
    EXPECT_DOUBLE_EQ(Dino::DatabaseController::_user->gold, goldBefore + 10);
    // The refused target of the jump, 2 + 3 = 5, stays available here, while levelPending returns
    // to 0 because no level waits for an answer any more.
    EXPECT_EQ(Hud()->levelUpAd, 5);
    EXPECT_EQ(controller->game.levelPending, 0);
}

TEST_F(GameLevelsTest, AcceptingJumpsThreeLevelsWithEmptyExp) {
    Start(1);
    // Five more than level 1 needs. Accepting gives up this remainder and starts level 5 at 0,
    // whereas declining keeps it, as the next test shows.
    controller->ExpAdd(35);
    Offer()->pending.Answer(true);
    EXPECT_EQ(controller->game.level, 5);
    EXPECT_DOUBLE_EQ(controller->game.exp, 0);
    EXPECT_DOUBLE_EQ(controller->game.expMax, controller->_data->GetExpRequire(5, 5));
    EXPECT_EQ(Hud()->levelUpAd, 0);
}

TEST_F(GameLevelsTest, ASecondLevelUpWhileTheOfferIsOpenUpdatesItAndKeepsTheExp) {
    Start(1);
    controller->ExpAdd(30); // level 1 complete: offer for 2
    ASSERT_NE(Offer(), nullptr);
    // game.level is still 1 here, yet the EXP counts against the 80 of level 2. The 87 added
    // complete it and leave 7, which must survive the answer.
    controller->ExpAdd(80 + 7); // level 2 complete too, counted from the offered level
    EXPECT_EQ(Offer()->pending.inits, 1) << "the open offer is updated, not asked again";
    EXPECT_EQ(Offer()->updates, 1);
    EXPECT_EQ(Offer()->levelCur, 3);
    EXPECT_EQ(Offer()->levelMax, 6);
    Offer()->pending.Answer(false);
    EXPECT_EQ(controller->game.level, 3);
    EXPECT_DOUBLE_EQ(controller->game.exp, 7);
    EXPECT_DOUBLE_EQ(controller->game.expMax, controller->_data->GetExpRequire(3, 3));
}

TEST_F(GameLevelsTest, ExpBonusesAddUp) {
    struct Case {
        float characterPercent;
        bool expX2;
        double expected;
    };
    // The bonuses are summed, not multiplied: 30 % together with the doubling gives 10 × (1 + 0.3
    // + 1) = 23, where multiplying would give 26.
    const Case cases[] = {{0, false, 10}, {30, false, 13}, {30, true, 23}, {0, true, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.characterPercent << "% x2=" << c.expX2);
        Start(1);
        // Written after Start, because Start works this value out from the owned characters and
        // would replace it.
        controller->game.expBonusAll = c.characterPercent / 100;
        if (c.expX2) controller->EatBonus(Dino::BonusType::EXP_X2, 10);
        controller->ExpAdd(10);
        EXPECT_NEAR(controller->game.expCollected, c.expected, 1e-4);
        controller->EndBonus();
    }
}

TEST_F(GameLevelsTest, OwnedCharactersGiveThePermanentBonus) {
    Dino::DatabaseController* db = Dino::DatabaseController::Instance();
    auto& rows = controller->_data->dataChars;
    ASSERT_GE(rows.size(), 3u);
    rows[1].bonusExpBase = 30;
    rows[2].bonusExpBase = 7;
    // The unlock progress has to be in place before Start, which works out expBonusAll. At 100 the
    // first character counts with its 30; the second, at 40, must not add its 7, or the total
    // would be 37.
    db->UpdateSkin(rows[1].id, 100); // owned, upgrade level 1
    db->UpdateSkin(rows[2].id, 40);  // still locked: no bonus
    Start(1);
    EXPECT_FLOAT_EQ(controller->GetTotalBonusExp(), 30);
    EXPECT_FLOAT_EQ(controller->game.expBonusAll, 0.3f);
}

TEST_F(GameLevelsTest, StreakMultipliesFromTheNextBiteAndShowsFromTheThird) {
    // A growth of one half keeps the sums easy to follow: the first bite pays 10, the second 10 ×
    // 1.5 = 15, together 25.
    controller->_data->streakGrowth = 0.5f;
    Start(5); // level 5 eats level-1 enemies: 10 EXP each before the streak
    controller->EnemyAttacked(Enemy(1));
    EXPECT_DOUBLE_EQ(controller->game.expCollected, 10) << "the first bite has no streak yet";
    controller->EnemyAttacked(Enemy(1));
    EXPECT_DOUBLE_EQ(controller->game.expCollected, 10 + 15);
    EXPECT_EQ(controller->game.streakCount, 2);
    EXPECT_EQ(controller->game.totalKill, 2);
    EXPECT_EQ(controller->game.kills[1], 2);
}

} // namespace
