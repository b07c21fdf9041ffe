// Pickups and drop effects: the EXP arc, bonus pickups crossing or falling, coins and puffs
// returning to their pools.

#include "FrenzyArenaFixture.h"
#include "support/ExpectVec.h"
#include "game/data/GameConfig.h"
#include "game/play/BonusItem.h"
#include "game/play/GoldItem.h"
#include "game/play/MathParabola.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

using namespace Dino;
using EngineTest::ExpectNear;
using FrenzyTest::FrenzyArena;

TEST(PickupParabola, LiftIsZeroAtTheEndsAndPeaksHalfway) {
    const glm::vec3 a(0, 2, 0), b(4, 0, -2);
    struct Case {
        float t;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {0.0f, a},
        {1.0f, b},
        {0.5f, glm::vec3(2, 1 + 3, -1)},            // blend (2, 1, −1) lifted by height 3
        {0.25f, glm::vec3(1, 1.5f + 2.25f, -0.5f)}, // −4·3·0.0625 + 4·3·0.25 = 2.25
        // An easing that overshoots: the blend stays at the end, the lift keeps curving down.
        {1.2f, glm::vec3(4, -3 * 4 * 1.44f + 3 * 4 * 1.2f, -2)},
        {-0.2f, glm::vec3(0, 2 - 12 * 0.04f - 12 * 0.2f, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(MathParabola::Parabola(a, b, 3.0f, c.t), c.expected);
    }
}

class PickupTest : public FrenzyArena {
protected:
    ExpItem* LendExp() { return controller->expPool->BorrowObject<ExpItem>(); }
};

TEST_F(PickupTest, ExpArcFollowsTheParabolaAndLandsWithItsCallback) {
    ExpItem* item = LendExp();
    // The flight grows the item from its starting scale to full size, so 0.5 must read 0.75
    // halfway and 1 on landing.
    item->transform()->SetLocalScale(glm::vec3(0.5f));
    int landed = 0;
    const glm::vec3 from(0, 2, 0), to(2, 0, 0);
    // height = |2 − 0| / 2 + 0.8 + 0.2 = 2
    item->MoveParabolGlobal(
        from, to, glm::vec3(0, 90, 0), 1.0f, [&] { ++landed; }, Engine::Ease::Linear, 0.2f);
    EXPECT_TRUE(item->isMoving);
    EXPECT_TRUE(item->gameObject()->activeSelf());
    ExpectNear(item->transform()->position(), from);
    // A frame is 0.1 s, so five are half the flight: the straight blend (1, 1, 0) raised by the
    // full height 2 gives (1, 3, 0).
    Frames(5);
    ExpectNear(item->transform()->position(), MathParabola::Parabola(from, to, 2.0f, 0.5f), 1e-3f);
    ExpectNear(item->transform()->localScale(), glm::vec3(0.75f), 1e-3f);
    EXPECT_EQ(landed, 0);
    // Eleven frames in all, one more than the flight's ten, so rounding in the summed frame times
    // cannot leave it short of landing.
    Frames(6);
    ExpectNear(item->transform()->position(), to);
    ExpectNear(item->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_NEAR(item->transform()->eulerAngles().y, 90.0f, 1e-2f);
    EXPECT_FALSE(item->isMoving);
    EXPECT_EQ(landed, 1);
}

TEST_F(PickupTest, ExpArcRestartedOrSwallowedMidFlightDropsTheOldFlight) {
    ExpItem* item = LendExp();
    int firstLanded = 0, secondLanded = 0;
    item->MoveParabolGlobal(
        {0, 1, 0}, {3, 0, 0}, {}, 1.0f, [&] { ++firstLanded; }, Engine::Ease::Linear, 0);
    Frames(3);
    item->MoveParabolGlobal(
        {-1, 1, 0}, {-3, 0, 0}, {}, 0.5f, [&] { ++secondLanded; }, Engine::Ease::Linear, 0);
    // Ten frames outlast both the second flight's 0.5 s and the 0.7 s the first had left, so a
    // first flight that survived the restart would have landed and been counted.
    Frames(10);
    EXPECT_EQ(firstLanded, 0);
    EXPECT_EQ(secondLanded, 1);
    ExpectNear(item->transform()->position(), {-3, 0, 0});

    // Swallowed while flying: back in the pool, the arc no longer moves it.
    item->MoveParabolGlobal(
        {0, 1, 0}, {3, 0, 0}, {}, 1.0f, [&] { ++firstLanded; }, Engine::Ease::Linear, 0);
    Frames(2);
    controller->expPool->GiveBackObject(item->gameObject());
    // Read after the return, so only movement in later frames can fail the check; the ten frames
    // below cover the 0.8 s the arc still had to run.
    const glm::vec3 at = item->transform()->position();
    EXPECT_FALSE(item->isMoving);
    Frames(10);
    ExpectNear(item->transform()->position(), at);
    EXPECT_EQ(firstLanded, 0);
}

TEST_F(PickupTest, ExpDropIsSkippedOnOrOutsideTheSafeBorder) {
    struct Case {
        glm::vec3 drop;
        int lent;
    };
    // The border line itself counts as outside: (4.9, 0, 7.9) drops an item, while x = 5 and z = 8
    // do not.
    const Case cases[] = {
        {{0, 0, 0}, 1}, {{4.9f, 0, 7.9f}, 1}, {{5, 0, 0}, 0}, {{-5, 0, 0}, 0}, {{0, 0, 8}, 0}, {{0, 0, -8.5f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop.x + c.drop.z);
        // Items still lent from the case before would add to this case's count.
        controller->expPool->GiveBackAll();
        controller->CreateExpDrop({0, 0, 0}, c.drop, -1);
        EXPECT_EQ(Lent(controller->expPool.Get()), c.lent);
    }
}

class BonusItemTest : public FrenzyArena {
protected:
    void SetUp() override {
        FrenzyArena::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("BonusBoom");
        go->SetTag("Bonus");
        item = go->AddComponent<BonusItem>();
        item->SetArena(controller);
        item->bonusType = BonusType::BOOM;
        // The pickup starts hidden, so it is Init that has to put it in play.
        go->SetActive(false);
        row.bonusType = BonusType::BOOM;
        row.rate = 15;
        row.desc = "Boom";
    }
    BonusItem* item = nullptr;
    DataBonusRate row;
};

TEST_F(BonusItemTest, CrossesAtBonusSpeedAndUntakenBecomesAHudOffer) {
    // 2 units at 0.25 units per second: 8 seconds, 80 frames.
    item->Init(row, {-1, 0, 3}, {1, 0, 3}, false);
    EXPECT_TRUE(item->InPlay());
    EXPECT_FALSE(item->isDrop);
    // Forty frames at 0.025 units each cover 1 unit, from x −1 to 0.
    Frames(40);
    ExpectNear(item->transform()->position(), {0, 0, 3}, 1e-3f);
    EXPECT_TRUE(hud->offered.empty());
    Frames(41);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_FALSE(item->dataBonus.has_value());
    ASSERT_EQ(hud->offered.size(), 1u);
    EXPECT_EQ(hud->offered[0].bonusType, BonusType::BOOM);
    EXPECT_EQ(hud->offered[0].desc, "Boom");
    Frames(20);
    EXPECT_EQ(hud->offered.size(), 1u); // offered once
}

TEST_F(BonusItemTest, FallingPickupTakesItsDistanceOverBonusSpeed) {
    const glm::vec3 from(1, 0, 9.5f), to(1, 0, -9.5f);
    item->Init(row, from, to, true);
    EXPECT_TRUE(item->isDrop);
    const float seconds = 19.0f / GameConfig::BONUS_MOVE_SPEED;
    // At 0.25 units per second, 19 units take 76 s, about 760 frames. The first check falls just
    // short of the end and two more frames carry the pickup past it, so together they pin the
    // duration closely.
    Frames(static_cast<int>(seconds / EngineTest::EngineFixture::kDt) - 1);
    EXPECT_TRUE(item->InPlay());
    Frames(2);
    EXPECT_FALSE(item->InPlay());
    EXPECT_EQ(hud->offered.size(), 1u);
}

TEST_F(BonusItemTest, ClearedPickupIsNeverOfferedAndCanCrossAgain) {
    item->Init(row, {-1, 0, 0}, {1, 0, 0}, false);
    Frames(10);
    item->Clear();
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_FALSE(item->dataBonus.has_value());
    // The crossing had 70 frames left, so an offer still pending after Clear would show up within
    // these 100.
    Frames(100);
    EXPECT_TRUE(hud->offered.empty());
    item->Clear(); // a free pickup: nothing happens

    // Put in play again before an old movement could end: only the new one counts.
    item->Init(row, {-1, 0, 0}, {1, 0, 0}, false);
    Frames(40);
    item->Init(row, {0, 0, 5}, {0.5f, 0, 5}, false); // 2 s
    // The new crossing needs 20 frames. The interrupted one, halfway through its 80, must neither
    // add an offer nor pull the pickup off its new path.
    Frames(21);
    EXPECT_EQ(hud->offered.size(), 1u);
    ExpectNear(item->transform()->position(), {0.5f, 0, 5});
}

class EffectReturnTest : public FrenzyArena {};

TEST_F(EffectReturnTest, CoinReturnsAfterItsTimeAndAReLentCoinIsNotTakenEarly) {
    auto* coins = MakePool<GoldItem>("GoldPool", "Coin", "Untagged");
    // Half a frame away from the nearest frame times, 0.45 s keeps rounding from shifting the
    // return: the coin is still lent at 0.4 s and back at 0.5 s.
    coins->template_->GetComponent<GoldItem>()->timeHide = 0.45f;
    Engine::GameObject* coin = coins->BorrowObject();
    coin->SetActive(true);
    Frames(4); // the frame it was shown in, then 0.3 s
    EXPECT_EQ(Lent(coins), 1);
    Frames(2);
    EXPECT_EQ(Lent(coins), 0);
    EXPECT_FALSE(coin->activeSelf());

    // Given back early and lent again: the first lending's wait must not take it back.
    coin = coins->BorrowObject();
    coin->SetActive(true);
    Frames(3);
    coins->GiveBackObject(coin);
    Engine::GameObject* again = coins->BorrowObject();
    // The check below needs the very same coin, because the first lending's wait belongs to that
    // object.
    ASSERT_EQ(again, coin);
    again->SetActive(true);
    // The first wait had about 0.25 s left and would run out within these frames, while the new
    // one has reached only 0.3 of its 0.45 s.
    Frames(4);
    EXPECT_EQ(Lent(coins), 1);
    Frames(2);
    EXPECT_EQ(Lent(coins), 0);
}

TEST_F(EffectReturnTest, PuffReturnsAfterItsTimeAndStopsWaitingWhenHidden) {
    auto* puffs = controller->fxDeadPool.Get();
    puffs->template_->GetComponent<FxDeadItem>()->timeHide = 0.25f;
    controller->FxDie({1, 0, 2}, glm::vec3(2.0f));
    // Stops the test here if nothing was lent, since the next line takes the first element of the
    // list.
    ASSERT_EQ(Lent(puffs), 1);
    FxDeadItem* puff = LentItems<FxDeadItem>(puffs)[0];
    ExpectNear(puff->transform()->localScale(), glm::vec3(2.0f));
    Frames(2);
    EXPECT_EQ(Lent(puffs), 1);
    Frames(2);
    EXPECT_EQ(Lent(puffs), 0);

    // Hidden (still lent) before its time: the wait ends, and a later showing waits afresh.
    controller->FxDie({0, 0, 0});
    puff = LentItems<FxDeadItem>(puffs)[0];
    Frames(1);
    puff->gameObject()->SetActive(false);
    // Far longer than the 0.25 s wait. The puff stays lent throughout, because hiding it only ends
    // the wait and does not give it back to the pool.
    Frames(10);
    EXPECT_EQ(Lent(puffs), 1);
    puff->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(Lent(puffs), 1);
    Frames(2);
    EXPECT_EQ(Lent(puffs), 0);
}
