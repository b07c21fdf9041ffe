// Enemies and spawning: the side balance, the blocked spawn point, levels of the first
// enemies, special enemies, the size table and arriving at the end point.

#include "GamePlayFixture.h"

#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>

using namespace DinoTest;
using Dino::DinoEnemy;

namespace {

class GameSpawnTest : public GamePlayFixture {
protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        // Special enemies are switched off, so that spawns stay plain unless a test raises the
        // rate itself.
        Kelvo::RemoteConfig::CONFIG.specialMonsterRate = 0;
    }
};

TEST_F(GameSpawnTest, ArenaGeometryComesFromTheScreenMarkers) {
    const auto& pos = controller->goSpwamPos;
    // The first half of the list holds the points on the marker side, the second half their mirror
    // images in the same order, so i + n is the partner of i: same z, opposite x.
    const size_t n = pos.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 a = pos[i]->transform()->position();
        const glm::vec3 b = pos[i + n]->transform()->position();
        EXPECT_LT(a.x, controller->xBorder.x) << "spawn points lie beyond the left edge";
        EXPECT_FLOAT_EQ(b.x, -a.x);
        EXPECT_FLOAT_EQ(b.z, a.z);
        if (i > 0) {
            EXPECT_LT(a.z, pos[i - 1]->transform()->position().z) << "markers go top to bottom";
        }
    }
    // On all four sides the safe border lies strictly inside the outer one. Both y borders are
    // ranges of world z, with the lower limit in x and the upper one in y.
    EXPECT_LT(controller->xBorder.x, controller->xSafeBorder.x);
    EXPECT_GT(controller->xBorder.y, controller->xSafeBorder.y);
    EXPECT_LT(controller->yBorder.x, controller->ySafeBorder.x);
    EXPECT_GT(controller->yBorder.y, controller->ySafeBorder.y);
    ASSERT_EQ(controller->special5Pos.size(), 5u);
    for (const glm::vec3& p : controller->special5Pos) {
        EXPECT_GT(p.x, controller->xSafeBorder.x);
        EXPECT_LT(p.x, controller->xSafeBorder.y);
        EXPECT_GT(p.z, controller->ySafeBorder.x);
        EXPECT_LT(p.z, controller->ySafeBorder.y);
    }
}

TEST_F(GameSpawnTest, FiveSpawnsOnOneSideMakeTheSixthComeFromTheOther) {
    // The side is the draw's (the balance moves by 10 away from the side drawn); the blocked
    // point's swap may still move the start itself. From 50, five draws on one side reach 0 or
    // 100, and from there the next draw must be the other side.
    int forced = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Start(1);
        // Seeded after Start, so that draws made while the game starts do not shift the sequence
        // the spawns below use.
        Engine::Random::InitState(seed);
        for (int i = 0; i < 40; ++i) {
            const float before = controller->game.spwamAPercent;
            controller->SpwamEnemy();
            const float step = controller->game.spwamAPercent - before;
            ASSERT_FLOAT_EQ(std::abs(step), 10);
            // At the lower end the only step left is up to 10, and at 100 it is down to 90, so the
            // balance stays between 0 and 100.
            if (before <= 0) {
                ASSERT_EQ(step, 10) << "seed " << seed;
                forced++;
            }
            if (before >= 100) {
                ASSERT_EQ(step, -10) << "seed " << seed;
                forced++;
            }
        }
        controller->EndGame();
    }
    // Guards against an empty success: if no seed ever reached 0 or 100, the two checks above
    // would not have run at all.
    EXPECT_GT(forced, 0) << "the seeds reached a full side";
}

TEST_F(GameSpawnTest, OnlyAPickOfTheBlockedPointSwapsIt) {
    Start(1);
    auto& cache = controller->goSpwamCache;
    // The front of the cache is the point that the next spawn must not use.
    const auto blocked = cache.front();
    // The blocked point is on the marker side (index 0): force picks there until one hits it.
    for (int i = 0; i < 200 && cache.front() == blocked; ++i) {
        // A full balance forces the draw to the marker side. It has to be set again for every try,
        // because each spawn moves it by 10.
        controller->game.spwamAPercent = 100;
        // A copy and not a second reference, since the spawn may change the cache itself.
        const auto before = cache;
        controller->SpwamEnemy();
        const glm::vec3 start = controller->enemies.back()->transform()->position();
        if (cache.front() == blocked) {
            EXPECT_EQ(cache, before) << "a pick of another point leaves the cache alone";
            continue;
        }
        // After a hit the old blocked point goes to the back, and the point used in its place
        // moves to the front.
        EXPECT_EQ(cache.back(), blocked);
        EXPECT_NE(glm::length(blocked->transform()->position() - start), 0) << "the blocked point is not used";
        EXPECT_LT(glm::length(cache.front()->transform()->position() - start), 1e-3f) << "the used point blocks next";
    }
    // Fails when 200 tries never picked the blocked point, as the swap would then have gone
    // unchecked.
    EXPECT_NE(cache.front(), blocked);
}

TEST_F(GameSpawnTest, FirstEnemiesOfAFreshGameAreLevelOne) {
    controller->_data->listK = {{1, 1000, 0}}; // would allow any level
    Start(1);
    controller->SpwamEnemy();
    controller->SpwamEnemy();
    EXPECT_EQ(controller->enemies[0]->level, 1);
    EXPECT_EQ(controller->enemies[1]->level, 1);
}

TEST_F(GameSpawnTest, SpecialEnemiesNeedSpeedRateOneAndHalfTheUnlockKills) {
    // A rate of 100 takes chance out of it, so a plain enemy below is explained by the kills or
    // the speed rate alone.
    Kelvo::RemoteConfig::CONFIG.specialMonsterRate = 100;
    Kelvo::RemoteConfig::CONFIG.frenzyUnlock = 21; // half is 10 (integer division)
    Start(1);
    controller->UpdateKill(1, 9);
    controller->SpwamEnemy({-6, 0, 0}, {6, 0, 0}, 1);
    EXPECT_EQ(controller->enemies.back()->skin, 0) << "9 kills are below 21 / 2";
    // Brings the total to exactly 10, which is enough. The speed rate of 1.5 is then the only
    // thing that still keeps the next enemy plain.
    controller->UpdateKill(1, 1);
    controller->SpwamEnemy({-6, 0, 0}, {6, 0, 0}, 1.5f);
    EXPECT_EQ(controller->enemies.back()->skin, 0) << "frenzy enemies are never special";
    controller->SpwamEnemy({-6, 0, 0}, {6, 0, 0}, 1);
    DinoEnemy* special = controller->enemies.back().Get();
    EXPECT_EQ(special->skin, 2);
    ASSERT_TRUE(special->subCharactor);
    // A special enemy moves at four times the speed of its character row.
    EXPECT_FLOAT_EQ(special->speed, special->subCharactor->speed * 4);
    EXPECT_EQ(special->subCharactor->id / 1000, 2) << "the special look";
}

TEST_F(GameSpawnTest, SizeFollowsTheLevelDifference) {
    struct Case {
        int difference;
        float scale;
    };
    // Each level of difference is worth 0.15: two above give 1 + 0.3 = 1.3, three below 1 - 0.45 =
    // 0.55. The size stays between 0.4 and 1.75, so a difference of 10 looks no bigger than one of
    // 5.
    const Case cases[] = {{0, 1.0f}, {5, 1.75f}, {10, 1.75f}, {-3, 0.55f}, {-10, 0.4f}, {2, 1.3f}};
    Start(20);
    for (const Case& c : cases) {
        DinoEnemy* e = Enemy(20 + c.difference);
        // With -1 as the second argument the size is set at once; no frame runs before it is read.
        e->ChangeScale(20, -1);
        EXPECT_NEAR(e->transform()->localScale().x, c.scale, 1e-5f) << c.difference;
    }
}

TEST_F(GameSpawnTest, LevelUpRescalesLiveEnemiesOverHalfASecond) {
    Start(1);
    DinoEnemy* e = Enemy(3);
    e->ChangeScale(1, -1);
    EXPECT_NEAR(e->transform()->localScale().x, 1.3f, 1e-5f);
    // The enemy was two levels above the player, hence 1.3, and is now level with it, hence 1.0.
    // Here the change takes time, and six frames of 0.1 s cover the half second.
    controller->LevelUp(3);
    Frames(6);
    EXPECT_NEAR(e->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(GameSpawnTest, ArrivalCountsASteppedOverEndPoint) {
    struct Case {
        const char* what;
        float speed;
        float dt;
    };
    // A 2.9-unit walk: steps of 0.5 and 3.1 units end 0.1 and 0.2 past the end point, a step of
    // 6.9 units ends 4 past it, far from it once taken.
    const Case cases[] = {
        {"fast special", 14.5f, 0.1f}, {"long frame", 3.1f, 1.0f}, {"a step four units past", 6.9f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(1);
        // Without regular spawns the enemy under test is the only one that can come, which the
        // check for an empty list below relies on.
        controller->game.timeSpwanNext.Start(100);
        controller->SpwamEnemy({0, 0, 9}, {2.9f, 0, 9}, 1);
        DinoEnemy* e = controller->enemies.back().Get();
        e->level = 9;
        e->speed = c.speed;
        const double killsBefore = controller->game.totalKill;
        // Stretches the fixed frame to the length the row asks for: a dt of 1 s with frames of 0.1
        // s needs a scale of 10.
        Engine::Time::SetTimeScale(c.dt / kDt);
        // Stops as soon as the enemy has left. One that misses its end point and walks on is still
        // live after eight frames and fails the check.
        for (int i = 0; i < 8 && e->isLive; ++i) Frames(1);
        // The time scale is global, so it goes back to 1 before anything else runs.
        Engine::Time::SetTimeScale(1);
        EXPECT_FALSE(e->isLive) << "the enemy left at its end point";
        EXPECT_TRUE(controller->enemies.empty());
        EXPECT_EQ(controller->game.totalKill, killsBefore) << "leaving gives no kill";
        controller->EndGame();
    }
}

} // namespace
