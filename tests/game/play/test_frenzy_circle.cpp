// The portal frenzy: its 22 exits, the shuffled directions, the rhythm and the end.

#include "FrenzyArenaFixture.h"
#include "game/play/DinoCircleFrenzyController.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Dino;
using Engine::GameObject;

namespace {

// Checks a frenzy in which a portal sends enemies towards exits placed around the arena. Init
// measures the exits from the two borders, StartGame opens the portal and shuffles the exits into
// vtargets, and frames then run a delay, the sends and a closing delay. SetUp calls Init once, so
// a test just sets its timings and count before StartGame. A natural end gives spawning back to
// the controller, while EndGame(false) leaves it stopped. Points are compared through SamePoint,
// with a tolerance for float arithmetic.
bool SamePoint(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

class CircleTest : public FrenzyTest::FrenzyArena {
protected:
    void SetUp() override {
        FrenzyArena::SetUp();
        GameObject* go = GameObject::Create("CircleFrenzy");
        circle = go->AddComponent<DinoCircleFrenzyController>();
        GameObject* portal = GameObject::Create("Portal", go->transform());
        portal->SetActive(false);
        circle->goPortal = portal;
        controller->_dinoCircleControl = circle;
        circle->SetArena(controller);
        controller->special5Pos = {{-2, 0, 4}, {2, 0, 4}, {0, 0, 0}, {-2, 0, -4}, {2, 0, -4}};
        // Puts the controller in the state of a running frenzy, so that its end shows as stopSpwam
        // turning false and the idle timer being started.
        controller->game.stopSpwam = true;
        controller->game.timeFreenzy.Start(-1);
        player->transform()->SetPosition({40, 0, 40}); // out of the enemies' way
        circle->Init({-5, 5}, {-8, 8});
    }

    std::vector<glm::vec3> AllExits() const {
        std::vector<glm::vec3> all;
        // Four exits at the top, four at the bottom and seven on each side make 22. Pointers are
        // listed so that the vectors are not copied before being joined.
        for (const auto* side : {&circle->posEndTop, &circle->posEndBotom, &circle->posEndLeft, &circle->posEndRight})
            all.insert(all.end(), side->begin(), side->end());
        return all;
    }

    DinoCircleFrenzyController* circle = nullptr;
};

} // namespace

TEST_F(CircleTest, ExitsStandOneAndAHalfBeyondEachEdge) {
    // a = 10 / 5 = 2: x −3, −1, 1, 3; b = 16 / 8 = 2: z −6 … 6.
    const std::vector<glm::vec3> bottom = {{-3, 0, -9.5f}, {-1, 0, -9.5f}, {1, 0, -9.5f}, {3, 0, -9.5f}};
    const std::vector<glm::vec3> top = {{-3, 0, 9.5f}, {-1, 0, 9.5f}, {1, 0, 9.5f}, {3, 0, 9.5f}};
    std::vector<glm::vec3> left, right;
    // Seven steps of 2 from -6 to 6, at x = 5 + 1.5 = 6.5 on either side.
    for (int i = 0; i < 7; ++i) {
        left.emplace_back(-6.5f, 0, -6.0f + 2.0f * float(i));
        right.emplace_back(6.5f, 0, -6.0f + 2.0f * float(i));
    }
    struct Side {
        const char* name;
        const std::vector<glm::vec3>& actual;
        const std::vector<glm::vec3>& expected;
    };
    const Side sides[] = {{"bottom", circle->posEndBotom, bottom},
                          {"top", circle->posEndTop, top},
                          {"left", circle->posEndLeft, left},
                          {"right", circle->posEndRight, right}};
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        // The sizes must match before the loop, which indexes both vectors with the same i.
        ASSERT_EQ(s.actual.size(), s.expected.size());
        for (size_t i = 0; i < s.actual.size(); ++i) EXPECT_TRUE(SamePoint(s.actual[i], s.expected[i])) << i;
    }
    EXPECT_FALSE(circle->isLive);

    // Measuring again replaces the exits rather than adding to them.
    circle->Init({-5, 5}, {-8, 8});
    EXPECT_EQ(AllExits().size(), 22u);
}

TEST_F(CircleTest, PortalOpensOnASpecialPointAndTargetsEveryExitInShuffledOrder) {
    circle->StartGame(controller->special5Pos);
    EXPECT_TRUE(circle->goPortal->activeSelf());
    const glm::vec3 portal = circle->goPortal->transform()->position();
    EXPECT_TRUE(std::any_of(controller->special5Pos.begin(), controller->special5Pos.end(),
                            [&](const glm::vec3& p) { return SamePoint(p, portal); }));
    // 22 targets with every exit found exactly once means a pure reordering: nothing is lost,
    // doubled or added.
    ASSERT_EQ(circle->vtargets.size(), 22u);
    for (const glm::vec3& exit : AllExits())
        EXPECT_EQ(std::count_if(circle->vtargets.begin(), circle->vtargets.end(),
                                [&](const glm::vec3& t) { return SamePoint(t, exit); }),
                  1);
    EXPECT_NE(circle->vtargets, AllExits()); // shuffled (1 in 22! to fail by chance)
}

TEST_F(CircleTest, SendsMaxEnemyTimeSpwamApartAfterTheDelayWrapsTheExitsAndEnds) {
    circle->timeDelay = 0.45f;     // 5 frames
    circle->timeSpwam = 0.15f;     // every second frame
    circle->enemySpeedRate = 1.5f; // never special
    // Sends 23 to 25 have no fresh exit left and start again at vtargets[0], which the i % 22
    // below follows.
    circle->maxEnemy = 25;         // more than the 22 exits
    circle->StartGame(controller->special5Pos);
    const glm::vec3 portal = circle->goPortal->transform()->position();

    std::vector<int> sentAt;
    size_t seen = 0;
    int endedAt = -1;
    // The last send is due in frame 7 + 24 * 2 = 55 and the end in frame 60, so 80 frames are
    // enough and a stuck frenzy still stops the loop.
    for (int frame = 1; frame <= 80 && endedAt < 0; ++frame) {
        Frames(1);
        if (controller->enemies.size() != seen) {
            EXPECT_EQ(controller->enemies.size(), seen + 1) << "one enemy a send";
            seen = controller->enemies.size();
            sentAt.push_back(frame);
        }
        if (!circle->isLive) endedAt = frame;
    }
    ASSERT_EQ(sentAt.size(), 25u);
    EXPECT_EQ(sentAt.front(), 7); // 5 frames of delay, then 2 of the first countdown
    for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_EQ(sentAt[i] - sentAt[i - 1], 2);
    // The portal waits timeDelay once more after the last enemy, again 5 frames for 0.45 s.
    EXPECT_EQ(endedAt, sentAt.back() + 5); // the final delay
    for (size_t i = 0; i < controller->enemies.size(); ++i) {
        DinoEnemy* e = controller->enemies[i].Get();
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(SamePoint(e->posEnd, circle->vtargets[i % 22])) << i;
        EXPECT_EQ(e->skin, 0);
        EXPECT_LT(glm::length(e->transform()->position() - portal), 1.0f);
    }
    EXPECT_FALSE(circle->goPortal->activeSelf());
    EXPECT_FALSE(controller->game.stopSpwam);
    // The loop stopped in the very frame the frenzy ended, so nothing has been taken off the
    // restarted timer.
    EXPECT_FLOAT_EQ(controller->game.timeFreenzy.Remaining(), controller->_data->tFrenzy);
}

TEST_F(CircleTest, ZeroTimingsStillEndTheFrenzy) {
    // A designer's zeros must not leave spawning stopped for the rest of the game.
    circle->timeDelay = 0;
    circle->timeSpwam = 0;
    circle->maxEnemy = 3;
    circle->StartGame(controller->special5Pos);
    Frames(10);
    EXPECT_FALSE(circle->isLive);
    EXPECT_EQ(controller->enemies.size(), 3u);
    EXPECT_FALSE(controller->game.stopSpwam);

    // With no enemy to send, the frenzy must still end by itself. 0.25 s is three frames, so four
    // are enough just if the delay is waited once, not both before and after.
    circle->maxEnemy = 0;
    circle->timeDelay = 0.25f;
    // The first run has cleared the flag, so it is set again to make the second release visible.
    controller->game.stopSpwam = true;
    circle->StartGame(controller->special5Pos);
    Frames(4);
    EXPECT_FALSE(circle->isLive);
    // Still the three enemies of the first run; the second added none.
    EXPECT_EQ(controller->enemies.size(), 3u);
    EXPECT_FALSE(controller->game.stopSpwam);
}

TEST_F(CircleTest, EndGameHidesThePortalAndStopsSending) {
    circle->timeDelay = 0.05f;
    circle->timeSpwam = 0.05f;
    // Far more than three frames can send, so the frenzy is cut off with enemies left and a
    // continued run would show in the count.
    circle->maxEnemy = 30;
    circle->StartGame(controller->special5Pos);
    Frames(3);
    const size_t sent = controller->enemies.size();
    circle->EndGame(false);
    Frames(5);
    EXPECT_EQ(controller->enemies.size(), sent);
    EXPECT_FALSE(circle->goPortal->activeSelf());
    EXPECT_TRUE(controller->game.stopSpwam); // ended by the game, not by itself: no restart
}
