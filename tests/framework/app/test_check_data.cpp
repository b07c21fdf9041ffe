/*
 * Checks the update notice: which app version it is shown to, and how its JSON is read. Both tests
 * are tables that include malformed input, for which the expected outcome is no popup or no parsed
 * notice.
 */
#include "framework/app/ZuCheckData.h"

#include <gtest/gtest.h>

namespace ZuSdk {
namespace {

// Parts are compared as numbers, so 1.9 is older than 1.10 (9 < 10), and the minor part matters
// only when the majors are equal: 2.0 is not older than 1.99. A version without a readable major
// and minor on either side shows nothing.
TEST(ZuCheckData, VersionTestComparesMajorThenMinorAsNumbers) {
    struct Case {
        const char* app;
        const char* notice;
        bool show;
    } cases[] = {
        {"1.4", "1.5", true},   {"1.4", "1.4", false}, {"1.4", "0.9", false},  {"1.9", "1.10", true},
        {"1.10", "1.9", false}, {"1.4", "2.0", true},  {"2.0", "1.99", false}, {"1.4.7", "1.5.0", true},
        {"1.4", "2", false},    {"1.4", "1.x", false}, {"1.4", "", false},     {"x.4", "1.5", false},
        {"1", "1.5", false},    {"1.4", ".5", false},  {"1.4", "1.", false},   {"1.4", " 1.5", false},
    };
    for (const Case& c : cases) {
        ZuCheckData data;
        data.version = c.notice;
        EXPECT_EQ(data.IsShowPopup(c.app), c.show) << "app " << c.app << ", notice " << c.notice;
    }
}

TEST(ZuCheckData, ParsesByFieldNameAndRefusesWrongShapes) {
    const auto full = ZuCheckData::Parse(
        R"({"title":"T","message":"M","link_android":"https://a","link_other":"https://b","version":"1.5","is_lock":true,"extra":1})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->title, "T");
    EXPECT_EQ(full->message, "M");
    EXPECT_EQ(full->link_android, "https://a");
    EXPECT_EQ(full->link_other, "https://b");
    EXPECT_EQ(full->version, "1.5");
    EXPECT_TRUE(full->is_lock);

    // Absent fields keep their defaults, and the unknown "extra" above is ignored; only a field of
    // the wrong type refuses the whole text.
    const auto sparse = ZuCheckData::Parse(R"({"version":"2.0"})");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->title, "");
    EXPECT_FALSE(sparse->is_lock);

    for (const char* bad : {"", "garbage", "[1,2]", "\"text\"", R"({"version":2.0})", R"({"is_lock":"yes"})",
                            R"({"title":"unterminated)"})
        EXPECT_FALSE(ZuCheckData::Parse(bad)) << bad;
}

} // namespace
} // namespace ZuSdk
