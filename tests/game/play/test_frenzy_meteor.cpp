// The meteor rain: one meteor's fall and impact, the blast against the player and enemies, and
// the rain's count, rhythm, side and end.

#include "FrenzyArenaFixture.h"
#include "game/play/AttackArea.h"
#include "game/play/MeteoFrenzyController.h"
#include "game/play/MeteoItem.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Dino;
using Engine::GameObject;

namespace {

// Checks falling meteors at two levels: one launched directly from the pool, and a whole rain run
// by its controller. A meteor's object stands on the aim point from the start, while its rock
// child falls from one side to the local origin. At the impact the warning gives way to the blast,
// crater and explosion, an item flies out, and later the meteor returns to its pool. The rain
// launches meteors at the player's position on a timer and hands spawning back at its last launch,
// without waiting for those still in the air.
class MeteorTest : public FrenzyTest::FrenzyArena {
protected:
    void SetUp() override {
        FrenzyArena::SetUp();
        GameObject* poolObject = GameObject::Create("MeteorPool");
        GameObject* proto = GameObject::Create("Meteor", poolObject->transform());
        proto->SetActive(false);
        auto* item = proto->AddComponent<MeteoItem>();
        item->goMeteo = GameObject::Create("Rock", proto->transform());
        item->goWarning = GameObject::Create("Warning", proto->transform());
        item->goFxDecal = GameObject::Create("Crater", proto->transform());
        item->goFxExplosion = GameObject::Create("Explosion", proto->transform());
        // The blast is an inactive-until-impact child with its own collider of radius 1, so the
        // reach of a hit is set here and not by the rock.
        GameObject* blast = GameObject::Create("AttackArea", proto->transform());
        blast->AddComponent<AttackArea>();
        blast->AddComponent<Engine::SphereCollider>()->radius = 1.0f;
        item->goAttackArea = blast;
        meteors = poolObject->AddComponent<ZuSdk::ZuObjectPoolManager>();
        // The template gets all its parts before it is handed over, as the tests reach them
        // through each borrowed meteor.
        meteors->SetTemplate(proto);

        rain = GameObject::Create("MeteoFrenzy")->AddComponent<MeteoFrenzyController>();
        rain->meteorPool = meteors;
        controller->_meteoControl = rain;
        rain->SetArena(controller);
        controller->game.stopSpwam = true;
        controller->game.timeFreenzy.Start(-1);
    }

    // Does what the rain does for one meteor, but with a free choice of aim, side and time. The
    // arena is set before MeteoInit, and the pool stays the owner of the returned meteor.
    MeteoItem* Launch(glm::vec3 at, float xStart, float time) {
        MeteoItem* m = meteors->BorrowObject<MeteoItem>();
        m->SetArena(controller);
        m->MeteoInit(at, xStart, time);
        return m;
    }
    // Frames until the meteor's rock is gone (its impact); -1 when it does not land in `limit`.
    int FramesToImpact(MeteoItem* m, int limit = 100) {
        // Counts from 1 and looks after each frame, so an impact in the very first frame gives 1,
        // not 0.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!m->goMeteo->activeSelf()) return i;
        }
        return -1;
    }

    ZuSdk::ZuObjectPoolManager* meteors = nullptr;
    MeteoFrenzyController* rain = nullptr;
};

} // namespace

TEST_F(MeteorTest, RockFallsFromItsSideOntoTheAimPointInTheLaunchTime) {
    struct Case {
        float xStart, time;
    };
    const Case cases[] = {{-1, 1.0f}, {1, 1.0f}, {1, 0.35f}, {-1, 0.05f /* shorter than a frame */}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "xStart " << c.xStart << " time " << c.time);
        // Both pools are emptied because the counts of lent meteors and items below are meant for
        // one case alone.
        meteors->GiveBackAll();
        controller->expPool->GiveBackAll();
        const glm::vec3 aim(1.5f, 0, -2);
        MeteoItem* m = Launch(aim, c.xStart, c.time);
        EXPECT_EQ(m->transform()->position(), aim);
        const glm::vec3 rock = m->goMeteo->transform()->localPosition();
        // The start is local to the aim point: 10 to the side and 15 up. For xStart 1 that is (10,
        // 15, 0), so the unit direction is about (-0.55, -0.83, 0).
        EXPECT_EQ(rock, glm::vec3(c.xStart * 10, 15, 0));
        EXPECT_NEAR(glm::length(m->direction), 1.0f, 1e-5f);
        EXPECT_LT(glm::length(m->direction + glm::normalize(rock)), 1e-5f); // towards the origin
        // The path is sqrt(100 + 225) = sqrt(325), about 18.03 long, and the speed is chosen to
        // cover it in the given time: 18.03 u/s for 1 s, about 361 u/s for 0.05 s.
        EXPECT_NEAR(m->speed * c.time, std::sqrt(325.0f), 1e-3f);
        EXPECT_TRUE(m->goWarning->activeSelf());
        EXPECT_FALSE(m->goAttackArea->activeSelf());
        EXPECT_FALSE(m->goFxDecal->activeSelf());
        EXPECT_FALSE(m->goFxExplosion->activeSelf());

        const int frames = FramesToImpact(m);
        // 0.35 s is 3.5 frames and rounds up to 4. The small subtraction keeps 1.0 / 0.1 at 10
        // when the float quotient comes out slightly above it; one more frame is allowed for
        // rounding in the fall itself.
        const int expected = static_cast<int>(std::ceil(c.time / kDt - 1e-3f));
        EXPECT_GE(frames, expected);
        EXPECT_LE(frames, expected + 1);
        // For the 0.05 s case one frame covers about 36 units, twice the path, so the rock must be
        // stopped at the origin exactly.
        EXPECT_EQ(m->goMeteo->transform()->localPosition(), glm::vec3(0.0f)); // not past the ground
        EXPECT_FALSE(m->goWarning->activeSelf());
        EXPECT_TRUE(m->goAttackArea->activeSelf());
        EXPECT_TRUE(m->goFxDecal->activeSelf());
        EXPECT_TRUE(m->goFxExplosion->activeSelf());
        // The time after the impact is still whole in the impact frame and runs down from the next
        // one.
        EXPECT_FLOAT_EQ(m->timeEnd, MeteoItem::kTimeAfterImpact);

        // A valueless meat item flies from the impact to within 0.4 of it.
        auto items = LentItems<ExpItem>(controller->expPool.Get());
        ASSERT_EQ(items.size(), 1u);
        EXPECT_LE(items[0]->exp, 0);
        Frames(6);
        const glm::vec3 landed = items[0]->transform()->position();
        EXPECT_LE(std::fabs(landed.x - aim.x), 0.4f + 1e-4f);
        EXPECT_LE(std::fabs(landed.z - aim.z), 0.4f + 1e-4f);

        Frames(13); // 1.9 s after impact: still there
        EXPECT_EQ(Lent(meteors), 1);
        // 21 frames after the impact the meteor is back in its pool, so it was returned between
        // 1.9 and 2.1 s.
        Frames(2);
        EXPECT_EQ(Lent(meteors), 0);
    }
}

TEST_F(MeteorTest, MeteorHitsWhereThePlayerStoodAtLaunch) {
    struct Case {
        const char* name;
        glm::vec3 moveBy; // after the launch
        bool shielded;
        bool dies;
    };
    // The blast stays where the player stood at the launch. A step of 0.6 is less than its radius
    // of 1 and does not save him, while 3 takes him clear.
    const Case cases[] = {
        {"stays", {0, 0, 0}, false, true},
        {"moves a little", {0.6f, 0, 0}, false, true},
        {"moves away", {3, 0, 0}, false, false},
        {"shielded", {0, 0, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meteors->GiveBackAll();
        // Brings back a player killed in the case before; the shield is then set for this case.
        player->Init(1);
        player->SetImmortal(c.shielded);
        const glm::vec3 stand(2, 0, 3);
        player->transform()->SetPosition(stand);
        rain->timeSpwam = 0.15f;
        rain->timeMeteoDrop = 0.5f;
        // With a single meteor the rain is over at its launch, and that meteor still has to fall
        // and hit.
        rain->maxMeteo = 1;
        rain->StartGame();
        Frames(2); // launched in the second frame
        ASSERT_EQ(Lent(meteors), 1);
        MeteoItem* m = LentItems<MeteoItem>(meteors)[0];
        // The aim is fixed at the launch, so moving the player afterwards does not move the
        // meteor.
        EXPECT_EQ(m->transform()->position(), stand);
        player->transform()->SetPosition(stand + c.moveBy);
        Frames(3); // still falling: the marker warns, nothing hurts yet
        EXPECT_TRUE(m->goMeteo->activeSelf());
        EXPECT_TRUE(player->isLive);
        // Eight frames since the launch in total, against a fall of five for 0.5 s, so the impact
        // and the contact have both happened.
        Frames(5);
        EXPECT_FALSE(m->goMeteo->activeSelf());
        EXPECT_EQ(player->isLive, !c.dies);
        EXPECT_EQ(player->hp, c.dies ? 0 : DinoMe::kHpMax);
    }
}

TEST_F(MeteorTest, EnemyInTheBlastDiesAndLeavesItsExp) {
    // Far from the blast, so that the enemy alone is hit.
    player->transform()->SetPosition({-4, 0, -7});
    DinoEnemy* enemy = controller->_enemyPool->BorrowObject<DinoEnemy>();
    enemy->SetArena(controller);
    const glm::vec3 at(1, 0, 1);
    enemy->Init(3, 0, at, at + glm::vec3(10, 0, 0), 1);
    // Set after Init so that the enemy stays on its start point instead of walking to its end 10
    // units away.
    enemy->speed = 0;
    // The enemy is entered in the controller's list by hand, so that its removal on death can be
    // seen.
    controller->enemies.emplace_back(enemy);
    controller->game.streakCount = 2;
    const double killsBefore = controller->game.totalKill;

    // Lands 0.3 beside the enemy, within the blast radius, after two frames; the two others leave
    // time for the contact.
    Launch(at + glm::vec3(0.3f, 0, 0), 1, 0.2f);
    Frames(4);
    EXPECT_FALSE(enemy->isLive);
    EXPECT_TRUE(controller->enemies.empty());
    EXPECT_EQ(controller->game.totalKill, killsBefore); // a meteor kill is no kill
    EXPECT_EQ(controller->game.streakCount, 2);
    EXPECT_EQ(Lent(controller->fxDeadPool.Get()), 1);
    // Two items: the meteor's valueless one and the enemy's, worth its points at the streak.
    bool enemyExp = false;
    for (ExpItem* item : LentItems<ExpItem>(controller->expPool.Get()))
        if (item->exp > 0) {
            // The points are those of value 3 at streak 2, the streak set above, which the
            // meteor's hit leaves as it was.
            EXPECT_DOUBLE_EQ(item->exp, controller->_data->GetEnemyPoint(3, 2));
            enemyExp = true;
        }
    EXPECT_TRUE(enemyExp);
    EXPECT_EQ(Lent(controller->expPool.Get()), 2);
}

TEST_F(MeteorTest, ZeroTimeSpwamStillEndsTheRain) {
    // A designer's zero must not leave spawning stopped for the rest of the game.
    rain->timeSpwam = 0;
    rain->maxMeteo = 3;
    rain->StartGame();
    // With no wait between launches, three frames are just enough for three meteors, and the rain
    // ends with the third.
    Frames(3);
    EXPECT_EQ(rain->curMeteoSpwam, 3) << "one meteor a frame";
    EXPECT_FALSE(rain->isLive);
    EXPECT_FALSE(controller->game.stopSpwam);
    EXPECT_FLOAT_EQ(controller->game.timeFreenzy.Remaining(), controller->_data->tFrenzy);
}

TEST_F(MeteorTest, RainLaunchesMaxMeteoTimeSpwamApartFromOneSideThenResumesSpawning) {
    player->transform()->SetPosition({0, 0, -6});
    rain->timeSpwam = 0.25f; // a launch every third frame
    // A fall of 30 frames keeps the rocks in the air through all five launches, due in frames 3 to
    // 15. A landed rock would sit at x = 0 and fail the side check.
    rain->timeMeteoDrop = 3.0f;
    rain->maxMeteo = 5;
    rain->StartGame();
    // The side is drawn once at StartGame, and the rocks of the whole rain are checked against its
    // sign.
    ASSERT_TRUE(rain->xRandom == -1 || rain->xRandom == 1);
    std::vector<int> launchFrames;
    int seen = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1);
        if (rain->curMeteoSpwam != seen) {
            seen = rain->curMeteoSpwam;
            launchFrames.push_back(frame);
            for (MeteoItem* m : LentItems<MeteoItem>(meteors))
                EXPECT_GT(m->goMeteo->transform()->localPosition().x * float(rain->xRandom), 0);
            // The end comes in the same frame as the fifth launch, which is why the timer is
            // compared here, before later frames run.
            if (seen == 5) {
                EXPECT_FALSE(rain->isLive);
                EXPECT_FALSE(controller->game.stopSpwam);
                EXPECT_FLOAT_EQ(controller->game.timeFreenzy.Remaining(), controller->_data->tFrenzy);
            } else {
                EXPECT_TRUE(controller->game.stopSpwam);
            }
        }
    }
    ASSERT_EQ(launchFrames.size(), 5u);
    for (size_t i = 1; i < launchFrames.size(); ++i) EXPECT_EQ(launchFrames[i] - launchFrames[i - 1], 3);
    EXPECT_EQ(rain->curMeteoSpwam, 5);

    // The end of the game takes back the meteors still falling.
    rain->StartGame();
    // One launch falls in these four frames, and the meteors of the first rain are still lent as
    // well; EndGame has to take back both.
    Frames(4);
    ASSERT_GT(Lent(meteors), 0);
    rain->EndGame();
    EXPECT_FALSE(rain->isLive);
    EXPECT_EQ(Lent(meteors), 0);
    // At a launch every third frame, ten frames would show a rain that had gone on.
    Frames(10);
    EXPECT_EQ(Lent(meteors), 0);
}
