// Timer label texts: every granularity over the totals where units roll over, the two-value
// and unit-letter formats, composite formatting of bad formats, and the localised day word.

#include "framework/ui/ZuTimeText.h"

#include <gtest/gtest.h>

#include <string>

namespace ZuSdk {
namespace {

// One row of the table: a total in seconds, how to show it, and the exact text expected. hms
// chooses the unit-letter formats in place of the colon ones.
struct ShowCase {
    int seconds;
    ZuCountDownType type;
    bool only2Value;
    bool hms;
    const char* text;
};

// Units below the coarsest wrap, while the coarsest keeps counting: 3600 s in minutes is "60:00",
// and 90061 s in hours is "25:01:01". A negative total shows as zero.
TEST(ZuTimeText, ShowsEachGranularityWithTheCoarsestUnitHoldingTheWholeTotal) {
    using T = ZuCountDownType;
    // 176461 s is 2 * 86400 plus 3661, so the day row reads two days and 01:01:01. Zero and one
    // both take the singular word. With two values the finer units are cut off, not rounded, and a
    // day count then uses letters even with the colon formats: "01d 01h".
    const ShowCase cases[] = {
        {0, T::SECONDS, false, false, "00"},
        {59, T::SECONDS, false, false, "59"},
        {3725, T::SECONDS, false, false, "3725"},
        {-5, T::SECONDS, false, false, "00"},
        {0, T::MINUS, false, false, "00:00"},
        {59, T::MINUS, false, false, "00:59"},
        {60, T::MINUS, false, false, "01:00"},
        {75, T::MINUS, false, false, "01:15"},
        {3599, T::MINUS, false, false, "59:59"},
        {3600, T::MINUS, false, false, "60:00"},
        {3725, T::MINUS, false, false, "62:05"},
        {6000, T::MINUS, false, false, "100:00"},
        {3599, T::HOURS, false, false, "00:59:59"},
        {3725, T::HOURS, false, false, "01:02:05"},
        {86399, T::HOURS, false, false, "23:59:59"},
        {90061, T::HOURS, false, false, "25:01:01"},
        {3725, T::HOURS, true, false, "01:02"},
        {90061, T::DAYS, false, false, "01 day, 01:01:01"},
        {176461, T::DAYS, false, false, "02 days, 01:01:01"},
        {3600, T::DAYS, false, false, "00 day, 01:00:00"},
        {90061, T::DAYS, true, false, "01d 01h"},
        {75, T::MINUS, false, true, "01m 15s"},
        {3725, T::HOURS, false, true, "01h 02m 05s"},
        {3725, T::HOURS, true, true, "01h 02m"},
        {90061, T::DAYS, false, true, "01 day, 01h 01m 01s"},
    };
    for (const ShowCase& c : cases) {
        const ZuTimeFormats formats = c.hms ? ZuTimeFormats::Hms() : ZuTimeFormats::Colon();
        EXPECT_EQ(ZuTimeText::Show(c.seconds, c.type, formats, c.only2Value), c.text)
            << c.seconds << " s at type " << static_cast<int>(c.type) << (c.only2Value ? ", two values" : "")
            << (c.hms ? ", unit letters" : "");
    }
}

// The pairs sit on both sides of each switch: 59 and 60, 3599 and 3600, 86399 and 86400.
TEST(ZuTimeText, GranularityFollowsTheSpan) {
    using T = ZuCountDownType;
    const std::pair<int, T> cases[] = {{0, T::SECONDS},  {59, T::SECONDS},  {60, T::MINUS},  {3599, T::MINUS},
                                       {3600, T::HOURS}, {86399, T::HOURS}, {86400, T::DAYS}};
    for (const auto& [seconds, type] : cases) EXPECT_EQ(GranularityOf(seconds), type) << seconds;
    // The coarser type wins whichever argument it is passed in.
    EXPECT_EQ(Wider(T::MINUS, T::SECONDS), T::MINUS);
    EXPECT_EQ(Wider(T::MINUS, T::DAYS), T::DAYS);
}

TEST(ZuTimeText, ComposeFormatsNumbersAndCopiesBadPlaceholdersAsTheyStand) {
    // Doubled braces collapse to one. An index past the arguments, an unsupported specifier or an
    // unclosed brace leaves the text as written, with no exception.
    const std::pair<const char*, const char*> cases[] = {
        {"{0:D2}", "05"}, {"{0:D4}", "0005"},   {"{0}", "5"},       {"{{0}}", "{0}"},
        {"{1}", "{1}"},   {"{0:X2}", "{0:X2}"}, {"{0", "{0"},       {"a}b", "a}b"},
        {"{x}", "{x}"},   {"{0:D}", "5"},       {"{0:d2}s", "05s"}, {"", ""},
    };
    for (const auto& [format, text] : cases) EXPECT_EQ(ZuTimeText::Compose(format, {int64_t{5}}), text) << format;
    // The width counts digits without the sign, so -5 gives "-05", and it is a minimum: 123 is not
    // cut to two digits.
    EXPECT_EQ(ZuTimeText::Compose("{0:D2}", {int64_t{-5}}), "-05");
    EXPECT_EQ(ZuTimeText::Compose("{0:D2}", {int64_t{123}}), "123");
    // Arguments are picked by index, not by their order in the text.
    EXPECT_EQ(ZuTimeText::Compose("{1:D2} {0}", {std::string("day"), int64_t{3}}), "03 day");
}

class DayWordTest : public ::testing::Test {
protected:
    // The translator is shared by the whole process. Left in place, it would change the day word
    // in tests that run later.
    void TearDown() override { ZuTimeText::SetTermTranslator({}); }
};

TEST_F(DayWordTest, TheWordIsTranslatedThenLowerCasedAndAnEmptyTranslationFallsBackToTheTerm) {
    EXPECT_EQ(ZuTimeText::DayWord(1), "day");
    EXPECT_EQ(ZuTimeText::DayWord(0), "day");
    EXPECT_EQ(ZuTimeText::DayWord(2), "days");
    // The translator is asked for the upper-case terms "DAY" and "DAYS". Its answers are in
    // capitals here so that the lower-casing after it shows.
    ZuTimeText::SetTermTranslator([](const std::string& term) -> std::string {
        if (term == "DAY") return "NGÀY";
        if (term == "DAYS") return "ДНЕЙ";
        return "";
    });
    EXPECT_EQ(ZuTimeText::DayWord(1), "ngày");
    EXPECT_EQ(ZuTimeText::DayWord(3), "дней");
    EXPECT_EQ(ZuTimeText::Show(2 * 86400, ZuCountDownType::DAYS, ZuTimeFormats::Colon(), false), "02 дней, 00:00:00");
    ZuTimeText::SetTermTranslator([](const std::string&) { return std::string(); });
    EXPECT_EQ(ZuTimeText::DayWord(2), "days");
}

TEST(ZuTimeText, LowerCaseCoversLatinGreekAndCyrillicAndLeavesTheRest) {
    // The multiplication sign lies among the Latin-1 capitals but has no lower case, so a plain
    // offset over that block would spoil it. Bytes that are not UTF-8 pass through, and the A
    // after them is still lowered. That literal is split because A would otherwise be read as part
    // of the hex escape.
    const std::pair<const char*, const char*> cases[] = {
        {"DAYS", "days"},
        {"ÉTÉ", "été"},
        {"ŁÓDŹ", "łódź"},
        {"ΗΜΈΡΑ", "ημέρα"},
        {"ДЕНЬ", "день"},
        {"ĐỒNG", "đồng"},
        {"日", "日"},
        {"x×Y", "x×y"},
        {"\xff\xfe"
         "A",
         "\xff\xfe"
         "a"},
    };
    for (const auto& [text, lower] : cases) EXPECT_EQ(ZuTimeText::LowerCase(text), lower) << text;
}

} // namespace
} // namespace ZuSdk
