/*
 * Checks the user record as JSON text and as values in memory, with no store or file involved.
 * Writing is compared as whole strings, so key order, number form and the difference between null
 * and an empty string are all part of the format. Reading returns a kind, and a record that is
 * meaningful when the kind is Record. Range repair is a separate step: ReadUserData accepts a
 * well-typed number such as a negative gold, and SanitizeUserData then corrects the record in
 * place and returns one line per correction.
 */
#include "game/data/UserData.h"

#include <gtest/gtest.h>

namespace Dino {
namespace {

// Doubles are written with a decimal part even when zero, while the integers rank and index are
// not. Unset texts appear as empty strings, not null.
constexpr const char* kFresh =
    R"({"gold":0.0,"removeAds":false,"kills":[],"skins":[],"totalKill":0.0,"rank":0,"country":"US",)"
    R"("isShowRate":false,"lastSignin":"","lastSignout":"","userTree":{"index":0,"gold":0.0,"time":0.0,"lastPlant":""}})";

TEST(UserDataFormat, FreshRecordBytes) { EXPECT_EQ(Engine::ToJson(UserData{}), kFresh); }

TEST(UserDataFormat, FilledRecordBytes) {
    UserData u;
    u.gold = 1500;
    // Level 3 stands before level 1 to show that the list is written in its own order, unsorted.
    u.kills = {{3, 12}, {1, 0.5}};
    u.skins = {{1001, 100, 2.5, 1, false}};
    u.totalKill = 12.5;
    u.rank = 7;
    u.country = "VN";
    // An absent value is written as null, whereas the untouched lastSignin stays an empty string.
    u.lastSignout = std::nullopt;
    u.userTree = {2, 400, 300, "20240315120000"};
    EXPECT_EQ(Engine::ToJson(u),
              R"({"gold":1500.0,"removeAds":false,"kills":[{"level":3,"kill":12.0},{"level":1,"kill":0.5}],)"
              R"("skins":[{"id":1001,"percent":100.0,"bonusExp":2.5,"level":1,"isUse":false}],"totalKill":12.5,)"
              R"("rank":7,"country":"VN","isShowRate":false,"lastSignin":"","lastSignout":null,)"
              R"("userTree":{"index":2,"gold":400.0,"time":300.0,"lastPlant":"20240315120000"}})");
}

// The nulls in country, lastSignin and lastPlant must survive the round trip; turning them into
// empty strings on reading would change the bytes.
TEST(UserDataFormat, ReadsAndRewritesTheSameBytes) {
    const std::string text =
        R"({"gold":12.0,"removeAds":true,"kills":[{"level":2,"kill":3.0}],"skins":[],"totalKill":3.0,"rank":90,)"
        R"("country":null,"isShowRate":true,"lastSignin":null,"lastSignout":"20240101000000",)"
        R"("userTree":{"index":1,"gold":0.0,"time":0.0,"lastPlant":null}})";
    const UserDataReadResult read = ReadUserData(text);
    ASSERT_EQ(read.kind, UserDataReadResult::Kind::Record) << read.error;
    EXPECT_EQ(Engine::ToJson(read.record), text);
}

TEST(UserDataFormat, ReadingRules) {
    using K = UserDataReadResult::Kind;
    struct Case {
        const char* text;
        K kind;
    };
    // Null is accepted for the lists and the tree but not for a number or a list element. Strings
    // are not converted to numbers, and rank must be a whole number within 32 bits, whose maximum
    // is 2147483647. A UTF-8 byte order mark is skipped, a UTF-16 one is not.
    const Case cases[] = {
        {"null", K::Null},
        {"{}", K::Record},
        {"\xEF\xBB\xBF{}", K::Record},
        {R"({"gold":5,"unknown":{"deep":[1,2]},"dailyQuest":3})", K::Record}, // unknown keys ignored
        {R"({"kills":null,"skins":null,"userTree":null})", K::Record},        // created at start-up anyway
        {R"({"gold":"5"})", K::Invalid},
        {R"({"rank":1.5})", K::Invalid},
        {R"({"rank":3000000000})", K::Invalid},
        {R"({"kills":[null]})", K::Invalid},
        {R"({"gold":null})", K::Invalid},
        {"[]", K::Invalid},
        {"5", K::Invalid},
        {"{", K::Invalid},
        {"{} trailing", K::Invalid},
        {"\xff\xfe{}", K::Invalid},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadUserData(c.text).kind, c.kind) << c.text;
    const UserDataReadResult nulls = ReadUserData(R"({"gold":5,"kills":null,"userTree":null})");
    EXPECT_EQ(nulls.record.gold, 5);
    EXPECT_TRUE(nulls.record.kills.empty());
    // Comparing the JSON of both trees covers all the written fields at once.
    EXPECT_EQ(Engine::ToJson(nulls.record.userTree), Engine::ToJson(UserTree{}));
    EXPECT_EQ(ReadUserData(R"({"gold":1e3,"totalKill":7})").record.gold, 1000); // any number for a double
}

TEST(UserDataOps, KillLevelMaxAndSkinLookup) {
    UserData u;
    EXPECT_EQ(u.UserKillLvMax(), 0);
    // The highest level sits in the middle, so returning the first or last entry would fail.
    u.kills = {{3, 1}, {9, 1}, {4, 1}};
    EXPECT_EQ(u.UserKillLvMax(), 9);
    u.skins = {{1001, 10, 0, 0, false}, {2003, 50, 0, 0, false}};
    ASSERT_NE(u.GetUserSkinById(2003), nullptr);
    EXPECT_EQ(u.GetUserSkinById(2003)->percent, 50);
    EXPECT_EQ(u.GetUserSkinById(1002), nullptr);
}

TEST(UserDataValues, NumbersOutOfRangeFallBackOneLineEach) {
    struct Case {
        const char* name;
        const char* json;
        int fixes;
        double gold;
        // -1 marks an input without skins, for which the level check is skipped because at(0)
        // would throw.
        int skinLevel;
        int treeIndex;
        int rank;
    };
    // An unlocked skin, at percent 100, falls back to level 1 and a locked one to level 0. The
    // extreme integers also exercise any arithmetic done on them. The last row needs three fixes:
    // gold, totalKill and the one kill entry.
    const Case cases[] = {
        {"in range", R"({"gold":5.0,"skins":[{"id":1,"percent":100.0,"level":3}],"rank":4})", 0, 5, 3, 0, 4},
        {"lowest level, unlocked", R"({"skins":[{"id":1,"percent":100.0,"level":-2147483648}]})", 1, 0, 1, 0, 0},
        {"highest level, locked", R"({"skins":[{"id":1,"percent":20.0,"level":2147483647}]})", 1, 0, 0, 0, 0},
        {"negative gold", R"({"gold":-1.0})", 1, 0, -1, 0, 0},
        {"huge gold stays", R"({"gold":1e300})", 0, 1e300, -1, 0, 0},
        {"largest tree index", R"({"userTree":{"index":2147483647}})", 1, 0, -1, 0, 0},
        {"lowest rank", R"({"rank":-2147483648})", 1, 0, -1, 0, 0},
        {"several at once", R"({"gold":-3.0,"totalKill":-1.0,"kills":[{"level":1,"kill":-2.0}]})", 3, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDataReadResult read = ReadUserData(c.json);
        // Out-of-range values must still read as a record; otherwise the repair below would have
        // nothing to work on.
        ASSERT_EQ(read.kind, UserDataReadResult::Kind::Record) << read.error;
        const std::vector<std::string> fixes = SanitizeUserData(read.record);
        EXPECT_EQ(static_cast<int>(fixes.size()), c.fixes);
        EXPECT_EQ(read.record.gold, c.gold);
        if (c.skinLevel >= 0) {
            EXPECT_EQ(read.record.skins.at(0).level, c.skinLevel);
        }
        EXPECT_EQ(read.record.userTree.index, c.treeIndex);
        EXPECT_EQ(read.record.rank, c.rank);
    }
}

} // namespace
} // namespace Dino
