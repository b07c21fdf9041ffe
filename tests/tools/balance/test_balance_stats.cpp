// The balance report's figures: percentiles, histogram bins, levels over time, the level-up
// counts and how many games it took to see every frenzy kind.

#include "tools/balance/BalanceStats.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tools::Balance;

TEST(BalanceStats, PercentilesInterpolateBetweenTheClosestRanks) {
    struct Case {
        std::vector<double> values;
        double p, expected;
    };
    // The rank is p / 100 * (n - 1), counted from zero. Four values at 25 give rank 0.75, so 1 +
    // 0.75 * (2 - 1) = 1.75; five values at 90 give rank 3.6, so 40 + 0.6 * 10 = 46.
    const std::vector<Case> cases = {
        {{7}, 50, 7},
        {{3, 1, 2}, 50, 2}, // unsorted input
        {{1, 2, 3, 4}, 50, 2.5},
        {{1, 2, 3, 4}, 25, 1.75},
        {{1, 2, 3, 4}, 0, 1},
        {{1, 2, 3, 4}, 100, 4},
        {{1, 2, 3, 4}, 150, 4}, // out of range: clamped
        {{1, 2, 3, 4}, -5, 1},
        {{10, 20, 30, 40, 50}, 90, 46},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Percentile(c.values, c.p), c.expected) << c.p;
    // NaN is unequal even to itself, so this case cannot sit in the table above.
    EXPECT_TRUE(std::isnan(Percentile({}, 50)));
}

TEST(BalanceStats, HistogramBinsAreHalfOpenAndKeepOutliersAtTheEnds) {
    struct Case {
        std::vector<double> values;
        double start, width;
        int bins;
        std::vector<int> expected;
    };
    // An edge value belongs to the bin it opens: with width 30, 29.9 stays in bin 0, 30 and 59
    // fall into bin 1, and 60 opens bin 2.
    const std::vector<Case> cases = {
        {{0, 29.9, 30, 59, 60}, 0, 30, 3, {2, 2, 1}},
        {{-10, 0}, 0, 30, 2, {2, 0}},      // below the first bin
        {{90, 1000}, 0, 30, 3, {0, 0, 2}}, // past the last
        {{-50, -25, 0}, -50, 25, 3, {1, 1, 1}},
        {{}, 0, 10, 2, {0, 0}},
        {{5}, 0, 10, 0, {1}}, // at least one bin
    };
    for (const Case& c : cases) {
        const Histogram h = MakeHistogram(c.values, c.start, c.width, c.bins);
        EXPECT_EQ(h.counts, c.expected) << c.start << " " << c.width;
    }
}

TEST(BalanceStats, LevelOverTimeFollowsTheLevelUps) {
    GameRecord g;
    // The second entry reaches 3 by EXP but ends at 6, and the third goes from 6 to 9 with no EXP
    // level at all, so the expected levels hold only if `to` is used rather than `reached`.
    g.levelUps = {{10, 1, 2, 2}, {20, 2, 3, 6}, {30, 6, 6, 9}};
    struct Case {
        double seconds;
        int level;
    };
    // A level-up counts from its own second on: 9.9 is still level 1, 10 is already level 2.
    for (const Case& c : std::vector<Case>{{0, 1}, {9.9, 1}, {10, 2}, {25, 6}, {30, 9}, {500, 9}})
        EXPECT_EQ(LevelAt(g, c.seconds), c.level) << c.seconds;
    // With no level-ups to read a `from` out of, the passed start level is the answer.
    EXPECT_EQ(LevelAt(GameRecord{}, 40, 5), 5);
}

TEST(BalanceStats, OnlyExpLevelUpsCountAndMultiLevelOnesApart) {
    GameRecord a, b;
    // Reached minus from gives 1, 2 and 0 here and 3 for b, so three level-ups count as EXP ones
    // and two of them as multi-level.
    a.levelUps = {{1, 1, 2, 5}, {2, 5, 7, 7}, {3, 7, 7, 10}}; // one level, two levels, bought jump
    b.levelUps = {{1, 1, 4, 4}};
    const LevelUpCounts c = CountLevelUps({a, b});
    EXPECT_EQ(c.byExp, 3);
    EXPECT_EQ(c.multiLevel, 2);
}

TEST(BalanceStats, GamesToEveryFrenzyKindCountFromTheGameWhoseKillsReachTheUnlock) {
    const std::vector<std::string> kinds = {"R", "M", "P", "B"};
    // Start seconds are all 0 because the function under test reads only the kind, and `game`
    // stays 0 because it goes by position in the run.
    auto game = [](double kills, std::vector<std::string> names, bool over = true) {
        GameRecord g;
        g.kills = kills;
        g.over = over;
        for (auto& n : names) g.frenzies.emplace_back(0, n);
        return g;
    };
    struct Case {
        std::vector<GameRecord> run;
        int unlockGame, gamesToAll, gamesEnded;
    };
    // First row: the kills add up to 150, then 210, so game 1 unlocks and its R counts. Game 2
    // adds M and P, game 3 adds B, which is 3 - 1 = 2 games later. In the row marked cut, the last
    // game still completes the kinds but is left out of gamesEnded because it was not over.
    const std::vector<Case> cases = {
        // The unlock game is the one whose kills reach 200, not the first with a new kind.
        {{game(150, {"R"}), game(60, {"R", "R"}), game(40, {"M", "P", "R"}), game(40, {"B"})}, 1, 2, 2},
        {{game(199, {"R"}), game(1, {"R", "M", "P", "B"})}, 1, 0, 0}, // exactly the unlock; all within it
        {{game(250, {"R", "M"}), game(9, {"P"}), game(9, {}), game(9, {"B"})}, 0, 3, 3},
        // A rush before the unlock game does not count; the unlock game's own ones do.
        {{game(50, {"R"}), game(200, {"M", "P"}), game(9, {"B"})}, 1, -1, 1},
        {{game(50, {"R"}), game(200, {"R", "M"}), game(9, {"P"}), game(9, {"B"}, false)}, 1, 2, 1}, // cut
        {{game(100, {"R"}), game(99, {"R", "M", "P", "B"})}, -1, -1, 0}, // kills never reach it
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const FrenzyUnlock u = FrenzyKindsAfterUnlock(cases[i].run, kinds, 200);
        EXPECT_EQ(u.unlockGame, cases[i].unlockGame) << i;
        EXPECT_EQ(u.gamesToAll, cases[i].gamesToAll) << i;
        EXPECT_EQ(u.gamesEnded, cases[i].gamesEnded) << i;
    }
}

TEST(BalanceStats, GameLinesParseAndBadOnesSayWhy) {
    GameRecord g;
    std::string error;
    // An ASSERT, since the checks below mean nothing on a record that was not filled in. The two
    // size checks further down are ASSERTs because an element is indexed right after each.
    ASSERT_TRUE(ParseGameLine(R"({"game":2,"seconds":171.4,"over":true,"death":"BOSS","kills":58,"gold":-20,)"
                              R"("levelUps":[[12.5,1,2,5]],"frenzies":[[45.0,"CRAZY_DINO"]]})",
                              g, error))
        << error;
    EXPECT_EQ(g.game, 2);
    EXPECT_DOUBLE_EQ(g.seconds, 171.4);
    EXPECT_EQ(g.death, "BOSS");
    EXPECT_DOUBLE_EQ(g.gold, -20);
    ASSERT_EQ(g.levelUps.size(), 1u);
    EXPECT_EQ(g.levelUps[0].to, 5);
    ASSERT_EQ(g.frenzies.size(), 1u);
    EXPECT_EQ(g.frenzies[0].second, "CRAZY_DINO");

    // The first two fail as JSON, the third lacks its remaining fields, and the fourth has a
    // level-up of two items instead of four.
    for (const char* bad : {"", "{", R"({"game":1})",
                            R"({"game":1,"seconds":1,"over":true,"death":"NONE","kills":0,"gold":0,)"
                            R"("levelUps":[[1,2]],"frenzies":[]})"}) {
        // The third line has a valid game number of 1 before it fails, so a 9 that survives shows
        // that no partly read record leaks out.
        GameRecord kept;
        kept.game = 9;
        // Cleared each round, so that a message can only come from the current line.
        error.clear();
        EXPECT_FALSE(ParseGameLine(bad, kept, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(kept.game, 9) << bad; // untouched
    }
}
