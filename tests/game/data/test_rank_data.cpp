/*
 * Checks how ranking text becomes a list of entries, first line by line, then as a whole, and
 * finally with the authored ranking. A line yields an entry or nothing; the list builder skips the
 * failures, logs the broken ones and puts the last line of the text first.
 */
#include "game/data/RankData.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>

#include <set>

namespace Dino {
namespace {

TEST(RankItemTest, Lines) {
    struct Case {
        const char* line;
        bool ok;
        const char* name;
        const char* country;
        int point;
    };
    // Spaces and a trailing carriage return are trimmed, and fields after the third are ignored.
    // Name and country may be empty, but the points must be a whole number that fits an int.
    const Case cases[] = {
        {"Minh,VN,120", true, "Minh", "VN", 120},
        {"Minh,VN,120\r", true, "Minh", "VN", 120},
        {"Minh, VN , 7 ", true, "Minh", "VN", 7},
        {"Minh,VN,120,extra", true, "Minh", "VN", 120},
        {",,0", true, "", "", 0},
        {"", false, "", "", 0},
        {"\r", false, "", "", 0},
        {"Minh", false, "", "", 0},
        {"Minh,VN", false, "", "", 0},
        {"Minh,VN,", false, "", "", 0},
        {"Minh,VN,12x", false, "", "", 0},
        {"Minh,VN,1.5", false, "", "", 0},
        {"Minh,VN,99999999999", false, "", "", 0},
    };
    for (const Case& c : cases) {
        const std::optional<RankItem> item = RankItem::FromLine(c.line);
        ASSERT_EQ(item.has_value(), c.ok) << '"' << c.line << '"';
        if (!item) continue;
        EXPECT_EQ(item->name, c.name);
        EXPECT_EQ(item->country, c.country);
        EXPECT_EQ(item->point, c.point);
    }
}

TEST(RankDataTest, BuildsFromTheLastLineAndSkipsBrokenOnes) {
    Engine::LogCapture log;
    const RankData data = RankData::FromText("Low,US,1\r\n\r\nbroken line\r\nMid,JP,5\nHigh,VN,9\n", "test");
    // Five lines hold three good ones. The text runs from 1 to 9 points, so reading it backwards
    // puts the highest first.
    ASSERT_EQ(data.datas.size(), 3u);
    EXPECT_EQ(data.datas[0].name, "High");
    EXPECT_EQ(data.datas[1].name, "Mid");
    EXPECT_EQ(data.datas[2].name, "Low");
    EXPECT_EQ(data.datas[2].country, "US");
    // Blank lines still count towards the number, so the broken line is reported as 3.
    EXPECT_TRUE(log.Contains("test line 3"));
    EXPECT_FALSE(log.Contains("line 2:")); // blank lines are skipped quietly
    EXPECT_TRUE(RankData::FromText("", "empty").datas.empty());
}

TEST(RankDataTest, AuthoredRankingIsLongVariedAndSorted) {
    Engine::Resources::SetRoot(DINO_TEST_ASSETS);
    const auto text = Engine::Resources::Load<Engine::TextAsset>("Texts/Ranking");
    ASSERT_NE(text, nullptr);
    Engine::LogCapture log;
    const RankData data = RankData::FromText(text->text, "Texts/Ranking");
    // An empty log proves that no authored line was dropped.
    EXPECT_EQ(log.Text(), "");
    ASSERT_GE(data.datas.size(), 100u);
    std::set<std::string> countries;
    for (size_t i = 0; i < data.datas.size(); ++i) {
        countries.insert(data.datas[i].country);
        EXPECT_EQ(data.datas[i].country.size(), 2u);
        if (i > 0) {
            // Points must fall strictly, so ties in the authored text fail too.
            EXPECT_GT(data.datas[i - 1].point, data.datas[i].point) << i;
        }
    }
    EXPECT_GE(countries.size(), 20u);
}

} // namespace
} // namespace Dino
