// The event-log wire format and the app version number.

#include "platform/engine/Log.h"
#include "sdk/KelvoLog.h"
#include "sdk/KelvoLogWire.h"

#include <gtest/gtest.h>

using namespace Kelvo;

// The prefix tells the receiver the type: a lower-case letter for a single value, the capital for
// an array. Array elements are joined by semicolons, and an empty array is just its prefix. A
// plain string has no prefix but is percent-encoded. The literals are typed exactly because the
// C++ type selects the letter: 0.5f gives _f while 0.25 gives _d.
TEST(LogWireTest, ConvertValueByType) {
    struct Case {
        LogValue value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {int32_t{7}, "_i7"},
        {int32_t{-3}, "_i-3"},
        {0.5f, "_f0.5"},
        {true, "_bTrue"},
        {false, "_bFalse"},
        {int64_t{12345678901}, "_l12345678901"},
        {0.25, "_d0.25"},
        {std::vector<int32_t>{}, "_I"},
        {std::vector<int32_t>{1, 2}, "_I1;2"},
        {std::vector<float>{1.5f}, "_F1.5"},
        {std::vector<bool>{true, false}, "_BTrue;False"},
        {std::vector<int64_t>{5}, "_L5"},
        {std::vector<double>{0.1, 2}, "_D0.1;2"},
        {std::vector<std::string>{"a b", "c&d"}, "_Sa%20b;c%26d"},
        {std::string("a b&c"), "a%20b%26c"},
        {std::string("PLAY"), "PLAY"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogWire::ConvertValue(c.value), c.text) << c.text;
}

// The pairs are a flat list in which key and value alternate. In the last row the five is a key,
// so it is written without the type prefix it would get as a value, and the third element has no
// partner.
TEST(LogWireTest, BuildsUrls) {
    struct Case {
        std::string path;
        KeyValues pairs;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"log/A/C/log_play",
         {std::string("countPlay"), int32_t{3}, std::string("state"), std::string("PLAY")},
         "B/log/A/C/log_play?countPlay=_i3&state=PLAY"},
        {"log/A/C/e", {}, "B/log/A/C/e"},
        // A repeated key keeps its first place and takes its last value.
        {"set/A/C",
         {std::string("a"), int32_t{1}, std::string("b"), int32_t{2}, std::string("a"), int32_t{3}},
         "B/set/A/C?a=_i3&b=_i2"},
        // Keys take their text form; an odd trailing key is dropped.
        {"log/A/C/e", {int32_t{5}, true, std::string("dangling")}, "B/log/A/C/e?5=_bTrue"},
    };
    const Engine::ConsoleMute mute;
    for (const auto& c : cases) EXPECT_EQ(LogWire::BuildUrl("B", c.path, c.pairs), c.url) << c.url;
}

// The second dotted part is the number. A test id of 0 or more is packed below it: 1.12 with id 3
// gives 12 * 1000 + 3 = 12003, while -1 leaves the number as it is. A version that cannot be used
// gives 1 and logs an error. In the rows with three or more parts a first part of 1 is accepted,
// but 2 and x are refused; the two-part rows take any first part, even x.
TEST(KelvoLogVersionTest, AppVersionTable) {
    struct Case {
        std::string version;
        int abTestId;
        int number;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"1.5", -1, 5, false},  {"2.7", -1, 7, false}, {"1.12.3", -1, 12, false}, {"1.12", 3, 12003, false},
        {"2.7.1", -1, 1, true}, {"15", -1, 1, true},   {"1.x", -1, 1, true},      {"x.2.3", -1, 1, true},
        {"", -1, 1, true},      {"1.", -1, 1, true},   {"x.4", -1, 4, false},     {"1.2.3.4", 0, 2000, false},
    };
    const Engine::ConsoleMute mute;
    for (const auto& c : cases) {
        Engine::LogCapture log;
        EXPECT_EQ(KelvoLog::GetAppVersion(c.version, c.abTestId), c.number) << c.version;
        EXPECT_EQ(log.Contains("[error]"), c.logged) << c.version;
        if (c.version == "2.7.1") {
            EXPECT_TRUE(log.Contains("Version Code format invalid. You murst use format: 1.1, 1.2, 1.3, ..."));
        }
    }
}

TEST(KelvoLogMoveTest, MovesOnlyToSafeAddresses) {
    struct Case {
        std::string current, next;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"https://a.example/log/v1", "https://b.example/log/v2", true},
        {"https://a.example/log/v1", "http://b.example/log/v2", false}, // no downgrade to clear text
        {"http://127.0.0.1:8080/log/v1", "http://127.0.0.1:8081/x", true},
        {"http://127.0.0.1:8080/log/v1", "https://b.example/", true},
        {"https://a.example/log/v1", "", false},
        {"https://a.example/log/v1", "/relative", false},
        {"https://a.example/log/v1", "ftp://b.example/", false},
        {"https://a.example/log/v1", "https://", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KelvoLog::IsAcceptableMove(c.current, c.next), c.accepted) << c.current << " -> " << c.next;
}
