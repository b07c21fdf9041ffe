// The boss: its entry, arrival (also over a long step), aiming and the locked charge, wall
// stuns with the push-back on both axes, its EXP drops and its end.

#include "FrenzyArenaFixture.h"
#include "support/ExpectVec.h"
#include "game/play/DinoMax1.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Dino;
using Engine::GameObject;
using EngineTest::ExpectNear;

namespace {

// Drives one boss by hand through its states in small fixed frames and checks what each leaves
// behind. The states run APPEAR, PREATK, ATK and STUN, then back to PREATK until the wall hits
// reach numberStunMax. The boss and the controller point at each other: the controller holds the
// borders, pools and the stopped spawning that the boss gives back when beaten. SetUp leaves the
// boss inactive, so a test first calls StartGame, or Charge to skip the entry. Frames then moves
// time on, and curState, timeWait, timeExp and speed are read between frames.
class BossTest : public FrenzyTest::FrenzyArena {
protected:
    void SetUp() override {
        FrenzyArena::SetUp();
        GameObject* go = GameObject::Create("Boss");
        go->SetTag("Boss");
        boss = go->AddComponent<DinoMax1>();
        go->AddComponent<Engine::SphereCollider>()->radius = 0.8f;
        boss->goCharContent = GameObject::Create("Char", go->transform());
        boss->goFxStun = GameObject::Create("FxStun", go->transform());
        boss->goFxLineTarget = GameObject::Create("LineTarget", go->transform());
        boss->posExp = GameObject::Create("PosExp", go->transform());
        // posExp lies 1.6 behind the boss on z and posExpHead 1.6 ahead. The drop tests add these
        // offsets to the boss position: at z 2, posExp is at 0.4.
        boss->posExp->transform()->SetLocalPosition({0, 0, -1.6f});
        boss->posExpHead = GameObject::Create("PosExpHead", go->transform());
        boss->posExpHead->transform()->SetLocalPosition({0, 0, 1.6f});
        boss->goFxWarning = GameObject::Create("BossWarning");
        boss->goFxWarning->SetActive(false);
        // Frames are 0.1 s, so a time ending in half a frame runs out clearly between two frames.
        // 1.05 s leaves 0.05 after ten frames and is over in the eleventh, whatever the rounding.
        boss->timePreAtk = 1.05f;
        boss->timePre2Atk = 0.45f;
        boss->timeStun = 0.55f;
        boss->timePerExp = 100; // no timed drops unless a test asks
        boss->numberExpEnd = 6;
        boss->numberStunMax = 3;
        boss->speedMoveAppear = 3;
        boss->speedMoveAttack = 10;
        go->SetActive(false);
        controller->_dinoMaxFrenzyControl = boss;
        boss->SetArena(controller);
        // The arena is put in the middle of a frenzy: spawning is stopped and the frenzy timer is
        // idle at -1. A test can then recognise the end of the frenzy by both values changing.
        controller->game.stopSpwam = true;
        controller->game.timeFreenzy.Start(-1);
        boss->Init(controller->xSafeBorder, controller->ySafeBorder); // x −4.8…4.8, z −8…7
        player->transform()->SetPosition({0, 0, -30});                // far from the boss unless a test moves it
    }

    // Puts the boss in its charge at `at` along `dir`.
    void Charge(glm::vec3 at, glm::vec3 dir) {
        // Sets by hand what the entry and the aiming would have set, so a wall test needs no
        // player position. The speed is read from speedMoveAttack here, so a test that changes
        // that value must do so before the call.
        boss->gameObject()->SetActive(true);
        boss->isLive = true;
        boss->transform()->SetPosition(at);
        boss->direction = glm::normalize(dir);
        boss->curState = DinoMaxState::ATK;
        boss->SetSpeed(boss->speedMoveAttack);
    }
    // Looks at the state before each frame, so a boss already in the state costs no time. It stops
    // right after the frame that made the change, which lets callers compare timers with their
    // full start values.
    bool RunUntilState(DinoMaxState state, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (boss->curState == state) return true;
            Frames(1);
        }
        return boss->curState == state;
    }

    DinoMax1* boss = nullptr;
};

} // namespace

TEST_F(BossTest, MovementBoxComesFromTheBorders) {
    // In both borders x is the lower bound and y the upper one; yBorder limits the world z axis.
    EXPECT_FLOAT_EQ(boss->xBorder.x, -4.8f);
    EXPECT_FLOAT_EQ(boss->xBorder.y, 4.8f);
    EXPECT_FLOAT_EQ(boss->yBorder.x, -8.0f);
    EXPECT_FLOAT_EQ(boss->yBorder.y, 7.0f);
}

TEST_F(BossTest, EntersFromTheSideOfItsTarget) {
    struct Case {
        glm::vec3 target;
        float startX, warningX;
        bool facesLeft;
    };
    // The start and the warning take their side from the sign of the target's x and their z from
    // the target. For the target (2, 0, -4) the boss starts at (7.5, 0, -4) and the warning shows
    // at (5.6, 0, -4), between the two.
    const Case cases[] = {
        {{-2, 0, 4}, -7.5f, -5.6f, false},
        {{0, 0, 0}, -7.5f, -5.6f, false}, // x = 0 counts as the left side
        {{2, 0, -4}, 7.5f, 5.6f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.x);
        boss->StartGame({c.target}, controller->xBorder);
        EXPECT_TRUE(boss->gameObject()->activeSelf());
        EXPECT_TRUE(boss->isLive);
        EXPECT_EQ(boss->curState, DinoMaxState::APPEAR);
        EXPECT_EQ(boss->stunCount, 0);
        // -1 means that the EXP timer is not running: no timed drop can fall during the walk in.
        EXPECT_FLOAT_EQ(boss->timeExp, -1);
        EXPECT_FLOAT_EQ(boss->speed, boss->speedMoveAppear);
        // The level may be any from 1 to the number of enemy IDs, so just the range is checked.
        EXPECT_GE(boss->level, 1);
        EXPECT_LE(boss->level, int(controller->_data->enemyIDs.size()));
        ExpectNear(boss->transform()->position(), {c.startX, 0, c.target.z});
        ExpectNear(boss->goFxWarning->transform()->position(), {c.warningX, 0, c.target.z});
        EXPECT_TRUE(boss->goFxWarning->activeSelf());
        EXPECT_FALSE(boss->goFxStun->activeSelf());
        EXPECT_FALSE(boss->goFxLineTarget->activeSelf());
        // Start and target share their z, so the direction is purely along x: (1, 0, 0) from the
        // left and (-1, 0, 0) from the right.
        ExpectNear(boss->direction, glm::normalize(c.target - glm::vec3(c.startX, 0, c.target.z)));
        EXPECT_EQ(boss->goCharContent->transform()->localScale().x < 0, c.facesLeft);
        boss->EndGame(false);
    }
}

TEST_F(BossTest, ArrivesAndSnapsEvenWhenAStepPassesTheTarget) {
    // From x −7.5 to −2: 5.5 units. At 3 u/s it comes within 0.1; at 45 u/s a step is 4.5
    // units and the second one would pass the point; at 500 u/s the first one does.
    struct Case {
        float speed;
        int maxFrames;
    };
    // At 3 u/s a frame covers 0.3, so 5.5 units take about 18 or 19 frames and 20 is the upper
    // limit. At 45 u/s two frames would cover 9 units, and at 500 u/s a single one covers 50.
    const Case cases[] = {{3, 20}, {45, 2}, {500, 1}};
    const glm::vec3 target(-2, 0, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        boss->speedMoveAppear = c.speed;
        // Long enough that no drop falls in the four frames from the arrival on: 1.5 s is down to
        // 1.1 s by then.
        boss->timePerExp = 1.5f;
        boss->StartGame({target}, controller->xBorder);
        int frames = 0;
        // The cap of 100 keeps a boss that fails to arrive from hanging the test.
        while (boss->curState == DinoMaxState::APPEAR && frames < 100) {
            Frames(1);
            ++frames;
            EXPECT_LE(boss->transform()->position().x, target.x + 0.1f) << "walked past";
        }
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_EQ(boss->curState, DinoMaxState::PREATK);
        // Compared exactly, not nearly: the boss is put on the target itself, so no leftover of
        // the last step carries over into the charge.
        EXPECT_EQ(boss->transform()->position(), target);
        EXPECT_FLOAT_EQ(boss->speed, -1);
        // The EXP timer starts at the arrival and runs in that frame already.
        EXPECT_NEAR(boss->timeExp, 1.5f - kDt, 1e-5f);
        // Unlike the EXP timer, the aiming time is still whole after the arrival frame; it starts
        // to run down in the next one.
        EXPECT_FLOAT_EQ(boss->timeWait, boss->timePreAtk);
        Frames(3);
        EXPECT_EQ(boss->transform()->position(), target); // stands while aiming
        boss->EndGame(false);
    }
}

TEST_F(BossTest, AimsAtThePlayerThenLocksTheChargeForTheLastPart) {
    boss->speedMoveAppear = 500;
    // The fixture's 0.45 would be met exactly after six frames of aiming (1.05 - 0.6), where
    // rounding decides. With 0.5 the lock falls clearly between 0.55 and 0.45.
    boss->timePre2Atk = 0.5f;
    boss->StartGame({{-2, 0, 0}}, controller->xBorder);
    Frames(1);
    ASSERT_EQ(boss->curState, DinoMaxState::PREATK);
    // The offset (4, 3) has length 5, which gives the expected unit vector (0.8, 0, 0.6) of the
    // line target.
    player->transform()->SetPosition({2, 0, 3}); // right of the boss and up: (4, 3) away
    Frames(2);
    EXPECT_TRUE(boss->goFxLineTarget->activeSelf());
    EXPECT_FALSE(boss->goCharContent->transform()->localScale().x < 0); // faces right
    ExpectNear(boss->goFxLineTarget->transform()->TransformDirection({0, 0, 1}), {0.8f, 0, 0.6f}, 1e-3f);

    player->transform()->SetPosition({-5, 0, 0}); // now left of it
    Frames(2);
    EXPECT_TRUE(boss->goCharContent->transform()->localScale().x < 0);
    ExpectNear(boss->goFxLineTarget->transform()->TransformDirection({0, 0, 1}), {-1, 0, 0}, 1e-3f);

    // The lock, when 0.5 s of the 1.05 s are left, takes the player where it is then.
    player->transform()->SetPosition({-2, 0, -4});
    // Six frames of aiming have now passed, so 0.45 s are left and the second of these two frames
    // crossed the 0.5 mark. The player is straight below the boss at that moment, hence (0, 0,
    // -1).
    Frames(2);
    ExpectNear(boss->direction, {0, 0, -1});
    player->transform()->SetPosition({3, 0, 0}); // too late: the charge stays locked
    Frames(1);
    ExpectNear(boss->direction, {0, 0, -1});
    EXPECT_EQ(boss->curState, DinoMaxState::PREATK);
    // 0.35 s are left here, so the charge starts in the fourth frame from now.
    ASSERT_TRUE(RunUntilState(DinoMaxState::ATK, 5));
    EXPECT_FLOAT_EQ(boss->speed, boss->speedMoveAttack);
    ExpectNear(boss->direction, {0, 0, -1});
}

TEST_F(BossTest, ChargeOnThePlayersSpotStillHasADirection) {
    boss->speedMoveAppear = 500;
    boss->StartGame({{-2, 0, 0}}, controller->xBorder);
    Frames(1);
    // The player stands exactly on the boss, so the vector between them is zero and normalizing it
    // would give NaN. The charge needs some unit direction, and the test does not care which.
    player->transform()->SetPosition({-2, 0, 0});
    // The two overlap for the whole aiming time, so the player is shielded to stay out of the
    // outcome.
    player->SetImmortal(true);
    ASSERT_TRUE(RunUntilState(DinoMaxState::ATK, 20));
    EXPECT_NEAR(glm::length(boss->direction), 1.0f, 1e-5f);
    // A frame of the charge covers 1 unit, and the farthest corner of the box is about 10.5 units
    // from (-2, 0, 0), so 20 frames reach a wall in any direction.
    EXPECT_TRUE(RunUntilState(DinoMaxState::STUN, 20)); // it reaches a wall
}

TEST_F(BossTest, WallHitStunsAndPushesBackInsideOnEveryAxisItCrossed) {
    struct Case {
        const char* wall;
        glm::vec3 from, dir;
        glm::vec3 expected;
        float speed;
    };
    // The boss is set back to 0.05 inside each border it crossed. From (4.3, 6.5) a diagonal step
    // adds about 0.71 on both axes, giving (5.01, 7.21), which becomes (4.75, 6.95). At 400 u/s
    // one frame covers 40 units, yet the result is still just inside the corner.
    const Case cases[] = {
        {"right", {4.5f, 0, 1}, {1, 0, 0}, {4.75f, 0, 1}, 10},
        {"left", {-4.5f, 0, -2}, {-1, 0, 0}, {-4.75f, 0, -2}, 10},
        {"top", {0.5f, 0, 6.5f}, {0, 0, 1}, {0.5f, 0, 6.95f}, 10},
        {"bottom", {-1, 0, -7.5f}, {0, 0, -1}, {-1, 0, -7.95f}, 10},
        {"top right corner", {4.3f, 0, 6.5f}, {1, 0, 1}, {4.75f, 0, 6.95f}, 10},
        {"bottom left corner", {-4.3f, 0, -7.5f}, {-1, 0, -1}, {-4.75f, 0, -7.95f}, 10},
        {"far past a corner in one long step", {0, 0, 0}, {1, 0, -1}, {4.75f, 0, -7.95f}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        // Without the reset the hits would add up over the cases, and the third would reach
        // numberStunMax and end the boss.
        boss->stunCount = 0;
        boss->speedMoveAttack = c.speed;
        // Switched on first, so that finding it off later shows that the stun hid it.
        boss->goFxLineTarget->SetActive(true);
        Charge(c.from, c.dir);
        ASSERT_TRUE(RunUntilState(DinoMaxState::STUN, 10));
        ExpectNear(boss->transform()->position(), c.expected);
        EXPECT_EQ(boss->stunCount, 1);
        EXPECT_FLOAT_EQ(boss->speed, -1);
        EXPECT_FLOAT_EQ(boss->timeWait, boss->timeStun);
        EXPECT_TRUE(boss->goFxStun->activeSelf());
        EXPECT_FALSE(boss->goFxLineTarget->activeSelf());
        const glm::vec3 stunnedAt = boss->transform()->position();
        // Three frames stay well within the 0.55 s stun, so the boss has not begun to aim again.
        Frames(3);
        EXPECT_EQ(boss->transform()->position(), stunnedAt); // dazed, not sliding
        EXPECT_EQ(boss->stunCount, 1);                       // one hit, however long it stands there
    }
}

TEST_F(BossTest, StunEndsInANewAim) {
    Charge({4.5f, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(RunUntilState(DinoMaxState::STUN, 5));
    Frames(5); // 0.5 of 0.55 s
    EXPECT_EQ(boss->curState, DinoMaxState::STUN);
    // The sixth frame takes the remaining 0.05 s below zero. The new aim starts with its full
    // time, as after the arrival.
    Frames(1);
    EXPECT_EQ(boss->curState, DinoMaxState::PREATK);
    EXPECT_FALSE(boss->goFxStun->activeSelf());
    EXPECT_FLOAT_EQ(boss->timeWait, boss->timePreAtk);
    EXPECT_FLOAT_EQ(boss->speed, -1);
}

TEST_F(BossTest, LastWallHitBeatsItAndEndsTheFrenzy) {
    boss->StartGame({{-2, 0, 0}}, controller->xBorder);
    boss->numberStunMax = 2;
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        // The first charge goes right and the second left, both from the centre. Charge also
        // overwrites the STUN state left by the first hit, which RunUntilState would otherwise
        // accept at once.
        Charge({0, 0, 0}, {hit == 1 ? 1.0f : -1.0f, 0, 0});
        boss->stunCount = hit - 1;
        // This works for the last hit too: curState still reads STUN once the boss is beaten and
        // its object is inactive.
        ASSERT_TRUE(RunUntilState(DinoMaxState::STUN, 10));
        EXPECT_EQ(boss->isLive, hit < 2);
        EXPECT_EQ(controller->game.stopSpwam, hit < 2);
    }
    EXPECT_FALSE(boss->gameObject()->activeSelf());
    EXPECT_FALSE(boss->goFxWarning->activeSelf());
    EXPECT_FALSE(boss->goFxStun->activeSelf());
    EXPECT_TRUE(boss->curAnim.empty());
    // No frame has run since the beating hit, so the restarted timer still holds its full length.
    EXPECT_FLOAT_EQ(controller->game.timeFreenzy.Remaining(), controller->_data->tFrenzy);
    // Its puff is twice the size of a dinosaur's.
    auto puffs = LentItems<FxDeadItem>(controller->fxDeadPool.Get());
    ASSERT_EQ(puffs.size(), 1u);
    ExpectNear(puffs[0]->transform()->localScale(), glm::vec3(2.0f));
}

TEST_F(BossTest, BeatenBossShowersNumberExpEndItemsOnceAroundItsExpPoint) {
    boss->StartGame({{-2, 0, 0}}, controller->xBorder);
    boss->transform()->SetPosition({0, 0, 0});
    boss->EndBoss();
    // The second call must change nothing: six items rather than twelve, and one puff rather than
    // two.
    boss->EndBoss(); // a touch of the giant player in the same frame as its last hit
    auto items = LentItems<ExpItem>(controller->expPool.Get());
    ASSERT_EQ(items.size(), 6u);
    // Gives the items time to fly to their landing points before the positions are measured.
    Frames(6);
    for (ExpItem* item : items) {
        // The boss's items carry no points of their own; an exp of zero or less marks them as
        // valueless.
        EXPECT_LE(item->exp, 0);
        const glm::vec3 p = item->transform()->position();
        EXPECT_LE(std::fabs(p.x - 0.0f), 0.8f + 1e-4f);
        EXPECT_LE(std::fabs(p.z + 1.6f), 0.8f + 1e-4f); // around posExp
    }
    EXPECT_EQ(Lent(controller->fxDeadPool.Get()), 1);
}

TEST_F(BossTest, GiantPlayerTouchBeatsTheBoss) {
    boss->StartGame({{-2, 0, 0}}, controller->xBorder);
    boss->transform()->SetPosition({0, 0, 0});
    player->SetLevelMax();
    // 0.5 from the centre is inside the boss's collider of radius 0.8, so the two touch. The
    // result must match a last wall hit: items, spawning and timer.
    player->transform()->SetPosition({0.5f, 0, 0});
    Frames(2);
    EXPECT_FALSE(boss->isLive);
    EXPECT_TRUE(player->isLive);
    EXPECT_EQ(Lent(controller->expPool.Get()), 6);
    EXPECT_FALSE(controller->game.stopSpwam);
    EXPECT_FLOAT_EQ(controller->game.timeFreenzy.Remaining(), controller->_data->tFrenzy);
}

TEST_F(BossTest, TimedDropsFallAroundTheExpPointOrTheHeadPointNearTheBottom) {
    struct Case {
        const char* name;
        glm::vec3 at;
        DinoMaxState state;
        glm::vec3 around;
        float spread;
    };
    // At z -7 posExp would be at -8.6, below the border of -8, so the drop moves to the head point
    // at -5.4. A charging boss drops the item right at its own position, with no spread.
    const Case cases[] = {
        {"aiming", {1, 0, 2}, DinoMaxState::PREATK, {1, 0, 0.4f}, 0.4f},
        {"aiming near the bottom: posExp is outside the box", {1, 0, -7}, DinoMaxState::PREATK, {1, 0, -5.4f}, 0.4f},
        {"charging: where it is", {1, 0, 2}, DinoMaxState::ATK, {1, 0, 2}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Items left from the case before would otherwise be counted in this one.
        controller->expPool->GiveBackAll();
        boss->StartGame({{-2, 0, 0}}, controller->xBorder);
        boss->transform()->SetPosition(c.at);
        boss->curState = c.state;
        // Speed -1 makes the boss stand still and the wait of 100 s keeps it in the forced state,
        // so the EXP timer alone acts.
        boss->speed = -1;
        boss->timeWait = 100;
        boss->timePerExp = 0.25f;
        boss->timeExp = 0.25f;
        // 0.25 s is used up in the third frame, and the timer has had no time for a second drop.
        // The item is picked out now because later frames may add others.
        Frames(3);
        auto items = LentItems<ExpItem>(controller->expPool.Get());
        ASSERT_EQ(items.size(), 1u);
        Frames(6);
        const glm::vec3 p = items[0]->transform()->position();
        EXPECT_LE(std::fabs(p.x - c.around.x), c.spread + 1e-4f);
        EXPECT_LE(std::fabs(p.z - c.around.z), c.spread + 1e-4f);
        boss->EndGame(false);
    }
}
