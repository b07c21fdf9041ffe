// The dump pointers and value comparison of `expect dump` and `expect setting`.

#include "apps/dino/automation/FlowCommands.h"

#include <gtest/gtest.h>

namespace Dino {
namespace {

// Besides member names and array indexes, a step may be KEY=VALUE, which picks the array element
// whose member has that value. "/save/skins/id=1002/level" thus passes over the first skin and
// ends at 5. As in standard JSON pointers, "~1" stands for '/' and "~0" for '~' inside a name.
TEST(FlowCommandsTest, PointersPickMembersIndexesAndKeyedElements) {
    const auto doc = nlohmann::ordered_json::parse(R"({
        "save": {"skins": [{"id": 1001, "level": 2}, {"id": 1002, "level": 5}], "name": "Rex"},
        "settings": {"a/b": 1, "t~x": 2},
        "flow": {"sceneLoads": ["Splash", "Game"]}})");
    struct Case {
        const char* pointer;
        const char* value; // JSON of the expected value; nullptr: not found
    } cases[] = {
        {"/save/skins/id=1002/level", "5"},
        {"/save/skins/1/id", "1002"},
        {"/save/skins/id=1001", R"({"id":1001,"level":2})"},
        {"/flow/sceneLoads/0", "\"Splash\""},
        {"/settings/a~1b", "1"},
        {"/settings/t~0x", "2"},
        {"/save/skins/id=9/level", nullptr},
        {"/save/skins/7", nullptr},
        {"/save/skins/-1", nullptr},
        {"/save/name/first", nullptr},
        {"/nothing", nullptr},
        {"save", nullptr},
    };
    for (const Case& c : cases) {
        std::string why;
        const nlohmann::ordered_json* found = FindByPointer(doc, c.pointer, why);
        // A lookup can fail on a missing key, an index out of range, a step into a string
        // ("/save/name/first") or a missing leading slash. Each must return null and also say why.
        if (!c.value) {
            EXPECT_EQ(found, nullptr) << c.pointer;
            EXPECT_FALSE(why.empty()) << c.pointer;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.pointer << ": " << why;
        EXPECT_EQ(*found, nlohmann::ordered_json::parse(c.value)) << c.pointer;
    }
}

// The script's text is read as JSON where it can be, else as a plain string: Rex equals "Rex", but
// a bare 3 is a number and differs from "3". Numbers compare with some tolerance, as
// 0.30000001192092896 is what the float 0.3 becomes when widened to double.
TEST(FlowCommandsTest, ValuesCompareByType) {
    struct Case {
        const char* actual;   // JSON
        const char* expected; // as written in a script
        bool same;
    } cases[] = {
        {"3", "3", true},         {"3.0", "3", true},          {"0.30000001192092896", "0.3", true},
        {"3", "\"3\"", false},    {"\"3\"", "3", false},       {"\"3\"", "\"3\"", true},
        {"\"Rex\"", "Rex", true}, {"true", "true", true},      {"1", "true", false},
        {"null", "null", true},   {"\"null\"", "null", false}, {"[\"a\",\"b\"]", "[\"a\",\"b\"]", true},
        {"4", "5", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameValue(nlohmann::ordered_json::parse(c.actual), ParseExpected(c.expected)), c.same)
            << c.actual << " vs " << c.expected;
}

TEST(FlowCommandsTest, BadFormsAreRefusedBeforeTheRun) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"count", "coin", "x", "1"}, "expect count takes ad, sound, event or link, not 'coin'"},
        {{"count", "ad", "x", "-1"}, "not a count: '-1'"},
        {{"count", "ad", "x", "two"}, "not a count: 'two'"},
        {{"dump", "save/gold", "1"}, "a JSON pointer starts with '/': 'save/gold'"},
    };
    // The builder alone is called, without a runtime, so these errors depend on the words and not
    // on the game's state.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(BuildFlowExpect(c.args, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_EQ(BuildWaitForScene({"scene"}, error), nullptr);
    EXPECT_EQ(error, "expected: waitfor scene NAME [TIMEOUT]");
    // The same string is used again, so it is emptied before each call; the last check, which
    // wants no message, would otherwise see the old one.
    error.clear();
    EXPECT_EQ(BuildWaitForScene({"scene", "Game", "soon"}, error), nullptr);
    EXPECT_EQ(error, "not a number of seconds: 'soon'");
    error.clear();
    EXPECT_EQ(BuildFlowExpect({"layer", "X"}, error), nullptr) << "not one of its forms";
    EXPECT_TRUE(error.empty());
}

} // namespace
} // namespace Dino
