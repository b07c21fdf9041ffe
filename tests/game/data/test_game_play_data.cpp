/*
 * Pins the game-balance formulas to results worked out by hand, then checks that the authored
 * asset meets what those formulas need. Tests that need a whole record build their own with
 * Small(), so one can change a table without affecting another. Where results are random, the
 * engine's generator is seeded first and ranges, sets of outcomes or shares are checked instead of
 * single draws. The last two tests go through loading: one feeds broken JSON text and expects an
 * error that names the spot, the other reads the real asset from the test asset root.
 */
#include "game/data/GamePlayData.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <map>
#include <set>

namespace Dino {
namespace {

// Both rows of listT cover levels 2 and 3, no row of either list covers level 11, and the five
// bonus kinds have equal weights. Tests below rely on exactly that, so changing a number here
// shifts their expected results.
GamePlayData Small() {
    GamePlayData d;
    d.startPoint = 10;
    d.mPoint = 1.5f;
    d.streakGrowth = 0.1f;
    d.kKill = 1.5f;
    d.growthKill = 2;
    d.startKill = 5;
    d.killRequireMax = 100;
    d.streakTStart = 3;
    d.streakTMin = 1;
    d.streakTGround = 0.5f;
    d.tFrenzy = 40;
    d.enemyIDs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    d.listT = {{1, 3, 2.0f}, {2, 10, 9.0f}};
    d.listK = {{1, 5, 100.0f}, {6, 10, 0.0f}};
    d.dTmin = 0.25f;
    d.dTmax = 0.5f;
    d.bonusRates = {{BonusType::HEART, 10, 0, "heart"},
                    {BonusType::LEVEL_MAX, 10, 8, "giant {0}"},
                    {BonusType::EXP_X2, 10, 10, "x2"},
                    {BonusType::BOOM, 10, 0, "boom"},
                    {BonusType::IMMORTAL, 10, 7.6f, "shield {0}s"}};
    d.frenzies = {FrenzyType::CRAZY_DINO};
    return d;
}

TEST(GamePlayFormulas, EnemyPoint) {
    const GamePlayData d = Small();
    struct Case {
        int level, streak;
        double points;
    };
    // Each result is 10 × 1.5^(level-1) × (1 + 0.1 × streak), rounded down. Level 1 with a streak
    // of 10 doubles 10 to 20.
    const Case cases[] = {
        {1, 0, 10},
        {2, 0, 15},
        {3, 0, 22}, // 22.5
        {1, 1, 11},
        // 1 + 0.1f × 4 is 1.39999998f in single precision: 13.9999998 floors to 13, not 14.
        {1, 4, 13},
        {2, 4, 20}, // 15 × 1.39999998 = 20.99999964
        {1, 10, 20},
    };
    for (const Case& c : cases) EXPECT_EQ(d.GetEnemyPoint(c.level, c.streak), c.points) << c.level << "/" << c.streak;
}

TEST(GamePlayFormulas, KillRequire) {
    const GamePlayData d = Small();
    // The count is (level-1)^1.5 × 2 + 5, limited to killRequireMax. Level 5 gives 4^1.5 = 8, and
    // 8 × 2 + 5 = 21.
    const std::pair<int, int> cases[] = {
        {1, 5},         // 0^1.5 = 0
        {2, 7},         // 1×2+5
        {5, 21},        // 8×2+5
        {10, 59},       // 27×2+5
        {20, 100},      // 165.6 → capped
        {INT_MAX, 100}, // converting before the cap overflows
    };
    for (const auto& [level, kills] : cases) EXPECT_EQ(d.GetKillRequire(level), kills) << level;
    // The first argument feeds the point formula and the second the kill formula: 15 points at
    // level 2 without a streak, times 21 kills at level 5.
    EXPECT_EQ(d.GetExpRequire(2, 5), 15.0 * 21);
}

TEST(GamePlayFormulas, StreakTimeAndBonus) {
    const GamePlayData d = Small();
    EXPECT_FLOAT_EQ(d.GetStreakTime(1), 3.0f);
    // Each step of the streak after the first takes 0.5 s off the starting 3 s: 3 - 2 × 0.5 = 2.
    // At a streak of 10 that would be -1.5, so the minimum of 1 s applies.
    EXPECT_FLOAT_EQ(d.GetStreakTime(3), 2.0f);
    EXPECT_FLOAT_EQ(d.GetStreakTime(10), 1.0f);
    EXPECT_FLOAT_EQ(d.GetStreakBonus(4), 0.4f);
}

TEST(GamePlayFormulas, SpeciesWrapAfterTheLastId) {
    const GamePlayData d = Small();
    // With ten species the position is (level-1) mod 10 and the loop number (level-1) / 10, so
    // level 20 is still in loop 1 and level 21 opens loop 2.
    const std::tuple<int, int, int> cases[] = {{1, 1, 0}, {10, 10, 0}, {11, 1, 1}, {20, 10, 1}, {21, 1, 2}};
    for (const auto& [level, id, loop] : cases) {
        EXPECT_EQ(d.GetEnemyIdByLevel(level), id) << level;
        EXPECT_EQ(d.GetEnemyLoopNumber(level), loop) << level;
    }
}

TEST(GamePlayFormulas, SpeciesOfLevelsBelowOneWrapFromTheLastId) {
    const GamePlayData d = Small();
    // A plain C++ remainder is negative here and would index before the list. Level 0 must step
    // back to the last id, and level -9 lands on the first.
    const std::pair<int, int> cases[] = {{0, 10}, {-1, 9}, {-9, 1}, {-10, 10}};
    for (const auto& [level, id] : cases) EXPECT_EQ(d.GetEnemyIdByLevel(level), id) << level;
    // Subtracting 1 from the lowest int would overflow, so this level checks that the wrap is
    // computed without it. Only the range of the id is asserted.
    const int lowest = d.GetEnemyIdByLevel(std::numeric_limits<int>::min());
    EXPECT_GE(lowest, 1);
    EXPECT_LE(lowest, 10);
}

TEST(GamePlayFormulas, SpawnIntervalUsesTheFirstApplyingRow) {
    Engine::Random::InitState(7);
    const GamePlayData d = Small();
    for (int i = 0; i < 200; ++i) {
        const float t = d.GetTimeSpwanNext(2); // both rows apply; the first wins
        // The first row's 2.0 s plus a random extra between dTmin and dTmax gives 2.25 to 2.5. Had
        // the second row won, the result would be above 9.
        EXPECT_GE(t, 2.25f);
        EXPECT_LE(t, 2.5f);
    }
    // Without an applying row the interval is exactly 1 s, with no random extra.
    EXPECT_EQ(d.GetTimeSpwanNext(11), 1.0f);
}

TEST(GamePlayFormulas, SpawnLevelWeakAndStrong) {
    Engine::Random::InitState(7);
    const GamePlayData d = Small();
    std::set<int> weakAt1, weakAt5, strongAt6;
    for (int i = 0; i < 500; ++i) {
        // A countdown of 40 equals tFrenzy, so the weak share keeps its full weight: 100 percent
        // for levels 1 to 5 and 0 percent for levels 6 to 10. That makes each of the three sets
        // purely weak or purely strong.
        weakAt1.insert(d.GetEnemyLevelSpwam(1, 40));
        weakAt5.insert(d.GetEnemyLevelSpwam(5, 40));
        strongAt6.insert(d.GetEnemyLevelSpwam(6, 40));
    }
    EXPECT_EQ(weakAt1, (std::set<int>{1})); // levels below 1 become 1
    // A weak enemy is at most two levels below the player and never above.
    EXPECT_EQ(weakAt5, (std::set<int>{3, 4, 5}));
    // A strong enemy is one to five levels above the player.
    EXPECT_EQ(strongAt6, (std::set<int>{7, 8, 9, 10, 11}));
    EXPECT_EQ(d.GetEnemyLevelSpwam(11, 0), 11); // no applying row
}

TEST(GamePlayFormulas, WeakShareFallsAsTheFrenzyNears) {
    Engine::Random::InitState(3);
    GamePlayData d = Small();
    d.listK = {{1, 100, 80.0f}};
    auto weakShare = [&](float countdown) {
        int weak = 0;
        // At level 10 weak draws give 8 to 10 and strong ones 11 to 15, so comparing with 10
        // separates the two kinds exactly.
        for (int i = 0; i < 4000; ++i) weak += d.GetEnemyLevelSpwam(10, countdown) <= 10;
        return weak / 4000.0;
    };
    EXPECT_NEAR(weakShare(40), 0.80, 0.03); // right after a frenzy: the full weight
    // The weight shrinks as the countdown runs from tFrenzy to 0: 80 × 0.75 = 60 percent. With
    // 4000 draws the spread is under 0.01, so the tolerance of 0.03 still tells the two shares
    // apart.
    EXPECT_NEAR(weakShare(0), 0.60, 0.03);  // about to start: three quarters of it
}

TEST(GamePlayFormulas, BonusChoiceRespectsRunningBonusAndFullHearts) {
    Engine::Random::InitState(11);
    const GamePlayData d = Small();
    std::map<BonusType, int> free, timedRunning, fullHearts, both;
    for (int i = 0; i < 2000; ++i) {
        // The first argument says that hearts are full, the second names the bonus now running. A
        // null result is skipped, so the map sizes count only kinds that were really drawn.
        if (auto* r = d.GetBonusType(false, BonusType::NONE)) ++free[r->bonusType];
        if (auto* r = d.GetBonusType(false, BonusType::EXP_X2)) ++timedRunning[r->bonusType];
        if (auto* r = d.GetBonusType(true, BonusType::NONE)) ++fullHearts[r->bonusType];
        if (auto* r = d.GetBonusType(true, BonusType::IMMORTAL)) ++both[r->bonusType];
    }
    EXPECT_EQ(free.size(), 5u);
    // Five equal weights over 2000 draws give about 400 each.
    for (const auto& [type, n] : free) EXPECT_NEAR(n, 400, 80) << static_cast<int>(type);
    // While a timed bonus runs, every kind with a time above zero is left out, not just the
    // running one. HEART and BOOM have time 0 and remain.
    EXPECT_EQ(timedRunning.size(), 2u);
    EXPECT_TRUE(timedRunning.count(BonusType::HEART) && timedRunning.count(BonusType::BOOM));
    EXPECT_EQ(fullHearts.count(BonusType::HEART), 0u);
    EXPECT_EQ(fullHearts.size(), 4u);
    EXPECT_EQ(both.size(), 1u);
    EXPECT_EQ(both.count(BonusType::BOOM), 1u);

    GamePlayData onlyHeart = Small();
    onlyHeart.bonusRates = {{BonusType::HEART, 10, 0, "heart"}};
    // When the filters leave no row the result is null, so callers must test it before use.
    EXPECT_EQ(onlyHeart.GetBonusType(true, BonusType::NONE), nullptr);
}

TEST(GamePlayFormulas, FrenzyList) {
    struct Case {
        const char* text;
        std::vector<FrenzyType> after;
    };
    using F = FrenzyType;
    // This is the list Small() starts with. A text is taken whole or not at all: one bad entry
    // leaves this list in place, even when the entries before it were good.
    const std::vector<F> kept = {F::CRAZY_DINO};
    const Case cases[] = {
        {"", kept},
        {"1,2,3,4", {F::CRAZY_DINO, F::METEOR_RAIN, F::DINO_CIRCLE, F::DINO_BOSS}},
        {"4,4,2", {F::DINO_BOSS, F::DINO_BOSS, F::METEOR_RAIN}},
        {" 2, 3 ", {F::METEOR_RAIN, F::DINO_CIRCLE}},
        {"1,x", kept},
        {"1,,2", kept},
        {"1,2,", kept},
        {"0", kept}, // a kind without a frenzy would stop every later frenzy
        {"1,5", kept},
        {"-1", kept},
        {"2.5", kept},
        {"99999999999", kept},
    };
    for (const Case& c : cases) {
        GamePlayData d = Small();
        Engine::LogCapture log;
        d.SetFrenzyList(c.text);
        EXPECT_EQ(d.frenzies, c.after) << '"' << c.text << '"';
        // A rejected text must leave a message, while an empty one is not checked for it. The
        // capture is made anew for each case, so an earlier message cannot satisfy a later one.
        if (c.after == kept && *c.text) {
            EXPECT_TRUE(log.Contains("current list is kept")) << c.text;
        }
    }
}

TEST(GamePlayRowsTest, BonusDescription) {
    // The time is rounded to a whole number and replaces each {0}. A time of 0 leaves the text as
    // it is, placeholder included.
    const std::tuple<float, const char*, const char*> cases[] = {
        {7.6f, "shield {0}s", "shield 8s"},
        {2.5f, "{0}", "3"}, // half away from zero, unlike printf's half to even
        {0.5f, "{0}", "1"},
        {3.5f, "{0}/{0}", "4/4"},
        {10.0f, "x2 for {0} seconds", "x2 for 10 seconds"},
        {0.0f, "heart {0}", "heart {0}"},
        {-1.0f, "boom", "boom"},
    };
    for (const auto& [time, desc, text] : cases) {
        DataBonusRate row{BonusType::EXP_X2, 1, time, desc};
        EXPECT_EQ(row.GetDesc(), text) << time << " " << desc;
    }
}

TEST(GamePlayRowsTest, TreeIndexOutsideTheListUsesTheLastEntry) {
    DataTree tree{{10, 20, 30}, {1, 2, 3}, {60, 120, 180}, 2};
    // Negative indexes also go to the last entry, not the first.
    const std::pair<int, float> cases[] = {{0, 10}, {2, 30}, {3, 30}, {-1, 30}, {INT_MAX, 30}};
    for (const auto& [index, price] : cases) EXPECT_EQ(tree.GetPrice(index), price) << index;
    EXPECT_EQ(tree.GetReward(7), 3);
    EXPECT_EQ(tree.GetTime(1), 120);
}

TEST(GamePlayRowsTest, CharacterBonusAndPrice) {
    DataCharactor c;
    c.bonusExpBase = 2;
    c.kBonusExp = 0.5f;
    c.priceBase = 100;
    c.kPrice = 50;
    EXPECT_EQ(c.GetExpBonus(1), 2);
    // The experience bonus counts from level 1, so level 5 adds four steps: 2 + 4 × 0.5 = 4. The
    // upgrade price below counts from 0, so 3 adds three steps: 100 + 3 × 50 = 250.
    EXPECT_EQ(c.GetExpBonus(5), 4);
    EXPECT_EQ(c.GetPriceUpgrade(0), 100);
    EXPECT_EQ(c.GetPriceUpgrade(3), 250);
    GamePlayData d = Small();
    d.dataChars = {c, c};
    // Two rows share an id so that the lookup has to choose; the first in the list wins.
    d.dataChars[0].id = d.dataChars[1].id = 1001;
    d.dataChars[0].charName = "first";
    d.dataChars[1].charName = "second";
    ASSERT_NE(d.GetCharactorDataById(1001), nullptr);
    EXPECT_EQ(d.GetCharactorDataById(1001)->charName, "first");
    EXPECT_EQ(d.GetCharactorDataById(1002), nullptr);
}

TEST(GamePlayAsset, RefusesAssetsThatBreakTheFormulas) {
    // The second string must appear in the error. For bad values it is the JSON path of the
    // culprit, down to the array index for 1.5, which is not a whole number.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"tFrenzy":0,"enemyIDs":[1],"treeDatas":{"prices":[1],"rewards":[1],"times":[1]}})", "/tFrenzy"},
        {R"({"tFrenzy":5,"enemyIDs":[],"treeDatas":{"prices":[1],"rewards":[1],"times":[1]}})", "/enemyIDs"},
        {R"({"tFrenzy":5,"enemyIDs":[1],"treeDatas":{"prices":[],"rewards":[1],"times":[1]}})", "/treeDatas"},
        {R"({"tFrenzy":5,"enemyIDs":[1.5]})", "/enemyIDs/0"},
        {R"({"tFrenzy":)", "parse error"},
    };
    for (const auto& [text, what] : cases) {
        std::string error;
        EXPECT_EQ(GamePlayData::FromText(text, "test.json", error), nullptr) << text;
        EXPECT_NE(error.find(what), std::string::npos) << error;
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    }
}

// The authored asset keeps the promises the formulas and the other screens rely on.
TEST(GamePlayAsset, AuthoredTablesCoverTheGame) {
    Engine::Resources::SetRoot(DINO_TEST_ASSETS);
    const auto d = Engine::Resources::Load<GamePlayData>("Data/GamePlayData");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->enemyIDs, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Every level from 1 to the largest has a spawn row and a weak-share row.
    for (const auto* list : {&d->listT, &d->listK}) {
        // Each row must start right after the previous one ends, which rules out gaps and
        // overlaps. The type is wider than int because the last row ends at INT_MAX and the step
        // past it would overflow.
        long long next = 1;
        for (const DataByPlayerLv& row : *list) {
            EXPECT_EQ(row.lvMin, next);
            EXPECT_GE(row.lvMax, row.lvMin);
            next = static_cast<long long>(row.lvMax) + 1;
        }
        EXPECT_EQ(next, static_cast<long long>(INT_MAX) + 1);
    }
    EXPECT_LE(d->GetKillRequire(1), 6); // a handful of bites for the first level
    for (int lv = 2; lv < 40; ++lv) EXPECT_GE(d->GetKillRequire(lv), d->GetKillRequire(lv - 1)) << lv;
    std::set<BonusType> kinds;
    for (const DataBonusRate& row : d->bonusRates) {
        kinds.insert(row.bonusType);
        EXPECT_GT(row.rate, 0);
        // The placeholder and the time must go together: a text with {0} but no time would show
        // the raw braces to the player.
        EXPECT_EQ(row.time > 0, row.desc.find("{0}") != std::string::npos) << row.desc;
    }
    EXPECT_EQ(kinds.size(), 5u);
    // Before the unlock every frenzy is the list's first, the rush; after it every kind can come
    // (repeats in the list are weights).
    ASSERT_FALSE(d->frenzies.empty());
    EXPECT_EQ(d->frenzies.front(), FrenzyType::CRAZY_DINO);
    EXPECT_EQ(std::set<FrenzyType>(d->frenzies.begin(), d->frenzies.end()),
              (std::set<FrenzyType>{FrenzyType::CRAZY_DINO, FrenzyType::METEOR_RAIN, FrenzyType::DINO_CIRCLE,
                                    FrenzyType::DINO_BOSS}));
    // Each species needs two rows, numbered 1000 + id and 2000 + id, so species 11 needs 1011 and
    // 2011.
    for (int look : {1000, 2000})
        for (int id : d->enemyIDs) {
            const DataCharactor* row = d->GetCharactorDataById(look + id);
            ASSERT_NE(row, nullptr) << look + id;
            EXPECT_FALSE(row->charName.empty());
            EXPECT_GT(row->percentPer, 0);
            EXPECT_GE(row->levelMax, 1);
            EXPECT_NE(Engine::Sprite::Load(row->icon), nullptr) << row->icon;
        }
    EXPECT_GE(d->treeDatas.prices.size(), 3u);
    // The three lists are read by the same kind of index, and one that is too short would quietly
    // repeat its last entry.
    EXPECT_EQ(d->treeDatas.prices.size(), d->treeDatas.rewards.size());
    EXPECT_EQ(d->treeDatas.prices.size(), d->treeDatas.times.size());
}

} // namespace
} // namespace Dino
