/*
 * Pins down the ZuCommon helpers and the calendar and language services they build on, mostly
 * through tables of input and expected result. Money turns from a double into whole or shortened
 * text, times pass through a 14-digit text form, and locale names are mapped to a language. The
 * language source, the link opener and the random state are static: tests that set the first two
 * clear them again, and tests that draw numbers and judge the outcome seed first. The scene tests
 * build GameObjects under EngineFixture and check the local pose the helpers leave behind.
 */
#include "framework/services/ZuCommon.h"
#include "framework/services/ZuLocalTime.h"
#include "framework/services/ZuSystemLanguage.h"

#include "platform/engine/Log.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace ZuSdk {
namespace {

TEST(ZuCommonMoney, WholeForm) {
    struct Case {
        double money;
        const char* comma;
        const char* text;
    };
    // The fraction is cut off toward zero, so 999.9 reads 999 and -0.9 reads 0 without a sign.
    // Groups are parted by a dot unless the second argument is a comma; an empty string and even a
    // space still give dots.
    const Case cases[] = {
        {0, "", "0"},
        {0.7, "", "0"},
        {-0.9, ",", "0"},
        {999.9, "", "999"},
        {1, "", "1"},
        {1000, "", "1.000"},
        {1999, "", "1.999"},
        {-1500, "", "-1.500"},
        {-1500, ",", "-1,500"},
        {1234567, "", "1.234.567"},
        {1234567, ",", "1,234,567"},
        {1234567, ".", "1.234.567"},
        {1234567, " ", "1.234.567"},
        {-999.99, "", "-999"},
        {100000, "", "100.000"},
        {123456789012345.0, ",", "123,456,789,012,345"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZuCommon::ConvertStringMoney(c.money, c.comma), c.text) << c.money << " comma '" << c.comma << "'";
}

TEST(ZuCommonMoney, ShortForm) {
    struct Case {
        double money;
        double subMin;
        const char* text;
    };
    // The short form cuts to hundredths instead of rounding, so 1159.99 reads 1.15K, and it drops
    // trailing zeros, so 2000 reads 2K. Negative amounts read 0. An amount below subMin keeps the
    // whole form: with 5000 as the limit, 1999 reads 1.999, but 5000 itself is already shortened.
    const Case cases[] = {
        {0.5, 0, "0"},
        {-5000, 0, "0"},
        {999, 0, "999"},
        {1000, 0, "1K"},
        {1500, 0, "1.5K"},
        {2000, 0, "2K"},
        // Dividing by 1000 before scaling to hundredths shows 1.14K, 2.02K and 4.34K here.
        {1150, 0, "1.15K"},
        {2030, 0, "2.03K"},
        {4350, 0, "4.35K"},
        {1159.99, 0, "1.15K"},
        {999999, 0, "999.99K"},
        {1000000, 0, "1M"},
        // The double just below 10^6: log(money) / log(1000) rounds up to exactly 2, so a unit
        // taken from logarithms would show 0.99M.
        {999999.9999999999, 0, "999.99K"},
        {1234567, 0, "1.23M"},
        {1999, 5000, "1.999"},
        {5000, 5000, "5K"},
        {1e9, 0, "1B"},
        {1e12, 0, "1T"},
        {1e15, 0, "1aa"},
        {1e18, 0, "1ab"},
        {2.5e15, 0, "2.5aa"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZuCommon::ConvertSubMoneyString(c.money, c.subMin, ""), c.text) << c.money << " subMin " << c.subMin;
    // 2e93 is 2 times 1000 to the power 31. Two-letter units begin at index 5, so 31 - 5 = 26 has
    // used up the 26 units that start with a, and the first one starting with b follows.
    EXPECT_TRUE(ZuCommon::ConvertSubMoneyString(2e93, 0, "").ends_with("ba")); // index 31
}

// Every power of 1000 from K up to the largest unit a double reaches: dividing in binary showed
// "0.99ae" for 1e27, so each power must read exactly "1" and its unit.
TEST(ZuCommonMoney, ShortFormAtEveryPowerOf1000) {
    // Index 102 stands for 1e306. The next power, 1e309, is beyond the largest double of about
    // 1.8e308, so the loop has to stop here.
    for (int index = 1; index <= 102; ++index) {
        std::string unit;
        if (index < 5) {
            unit = std::string(ZuCommon::units[static_cast<size_t>(index)]);
        } else {
            // The unit is rebuilt here independently of the code under test: index 5 gives aa, 30
            // gives az and 31 gives ba. At index 102 the remainder 97 splits into 3 and 19, which
            // gives dt.
            unit = {static_cast<char>('a' + (index - 5) / 26), static_cast<char>('a' + (index - 5) % 26)};
        }
        // Parsing the decimal text avoids the rounding error that repeated multiplication by 1000
        // would gather, so a wrong digit points to the conversion and not to the input.
        const double power = std::stod("1e" + std::to_string(3 * index));
        EXPECT_EQ(ZuCommon::ConvertSubMoneyString(power, 0, ""), "1" + unit) << "1e" << 3 * index;
        // Ten times each power must keep the same unit with two digits before it, as 1e4 reads
        // 10K.
        const double tens = std::stod("1e" + std::to_string(3 * index + 1));
        if (std::isfinite(tens)) {
            EXPECT_EQ(ZuCommon::ConvertSubMoneyString(tens, 0, ""), "10" + unit) << "1e" << 3 * index + 1;
        }
    }
}

TEST(ZuCommonMoney, ShortFormOfHugeAmounts) {
    // The largest double is about 1.7977e308, which is 179.76 units of 1e306 once cut to
    // hundredths. Infinity and NaN have no unit to fall into and read 0.
    const struct {
        double money;
        const char* text;
    } cases[] = {
        {1e27, "1ae"},
        {1e28, "10ae"},
        {1.239e29, "123.9ae"},
        {1e306, "1dt"},
        {std::numeric_limits<double>::max(), "179.76dt"},
        {std::numeric_limits<double>::infinity(), "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZuCommon::ConvertSubMoneyString(c.money, 0, ""), c.text) << c.money;
}

TEST(ZuCommonTime, SameDay) {
    // One second past midnight separates calendar days from elapsed time: 23:59:59 on the 14th is
    // two seconds earlier yet another day, while 23:59:59 on the 15th is almost a day later yet
    // the same one.
    const Engine::LocalDateTime now{2024, 3, 15, 0, 0, 1};
    struct Case {
        const char* last;
        std::optional<bool> same;
    };
    // A readable time is exactly 14 digits that name a real moment. Texts of 13 or 15 characters,
    // a leading blank, hour 24, minute 60, month 13, year 0 and 29 February in a common year all
    // give nullopt, not false.
    const Case cases[] = {
        {"20240315000000", true},
        {"20240315235959", true},
        {"20240314235959", false},
        {"20230315120000", false},
        {"20240215120000", false},
        {"20250315120000", false},
        // Not a time: the caller decides what that means.
        {"", std::nullopt},
        {"2024031512000", std::nullopt},
        {"202403151200000", std::nullopt},
        {"2024-03-15 12:00", std::nullopt},
        {"20240230120000", std::nullopt},
        {"20230229120000", std::nullopt},
        {"20240315240000", std::nullopt},
        {"20240315126000", std::nullopt},
        {"20241301000000", std::nullopt},
        {"00000315000000", std::nullopt},
        {" 0240315000000", std::nullopt},
        {"2024031500000x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ZuCommon::IsSameDay(c.last, now), c.same) << '"' << c.last << '"';
    EXPECT_EQ(ZuCommon::IsSameDay("20240229120000", Engine::LocalDateTime{2024, 2, 29, 1, 0, 0}), true);
}

TEST(ZuLocalTime, FormatsAndMeasuresOnTheCalendar) {
    // The 678 milliseconds are dropped, as the text form ends at seconds. The next case pads the
    // year 987 to four digits so that the text stays 14 characters long.
    EXPECT_EQ(ZuLocalTime::Format(Engine::LocalDateTime{2024, 1, 2, 3, 4, 5, 678}), "20240102030405");
    EXPECT_EQ(ZuLocalTime::Format(Engine::LocalDateTime{987, 12, 31, 23, 59, 59}), "09871231235959");
    struct Case {
        const char* from;
        const char* to;
        double seconds;
    };
    const Case cases[] = {
        {"20240315100000", "20240315120000", 7200},      {"20231231235959", "20240101000001", 2},
        {"20240228120000", "20240301120000", 2 * 86400}, // leap year
        {"20230228120000", "20230301120000", 86400},     {"20240315120000", "20240315100000", -7200},
        {"19991231000000", "20000101000000", 86400},
    };
    // Parse returns an optional that is dereferenced unchecked, so every text in the table must be
    // a valid time. The result is signed: it is negative when the second time comes first.
    for (const Case& c : cases)
        EXPECT_EQ(ZuLocalTime::SecondsBetween(*ZuLocalTime::Parse(c.from), *ZuLocalTime::Parse(c.to)), c.seconds)
            << c.from << " → " << c.to;
    // The text form cannot carry milliseconds, so they are set by hand. From 11:59:59 to
    // 12:00:00.250 is 1.25 seconds.
    Engine::LocalDateTime withMs = *ZuLocalTime::Parse("20240315120000");
    withMs.millisecond = 250;
    EXPECT_DOUBLE_EQ(ZuLocalTime::SecondsBetween(*ZuLocalTime::Parse("20240315115959"), withMs), 1.25);
    // Parse works out the weekday from the date, counting from Sunday as 0: 1 January 1970 was a
    // Thursday, hence 4.
    EXPECT_EQ(ZuLocalTime::Parse("19700101000000")->dayOfWeek, 4);
    EXPECT_EQ(ZuLocalTime::Parse("20240317000000")->dayOfWeek, 0);
}

class CountryCode : public ::testing::Test {
protected:
    // The source is static, so one left in place would decide the language for tests that run
    // later.
    void TearDown() override { ZuSystemLanguage::SetSource({}); }
};

TEST_F(CountryCode, TableByLanguageNumber) {
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Afrikaans, "ZA"},         {SystemLanguage::Basque, "FR"},
        {SystemLanguage::Catalan, "ES"},           {SystemLanguage::English, "US"},
        {SystemLanguage::Faroese, "NO"},           {SystemLanguage::Hebrew, "IL"},
        {SystemLanguage::Norwegian, "NO"},         {SystemLanguage::SerboCroatian, "RS"},
        {SystemLanguage::Ukrainian, "UA"},         {SystemLanguage::Vietnamese, "VN"},
        {SystemLanguage::ChineseSimplified, "CN"}, {SystemLanguage::ChineseTraditional, "CN"},
        {SystemLanguage::Unknown, "UNKNOWN"},
    };
    for (const auto& [language, code] : cases) {
        // The capture copies the language, so the source does not refer back to the loop's
        // variable.
        ZuSystemLanguage::SetSource([language = language] { return std::optional<SystemLanguage>(language); });
        EXPECT_EQ(ZuCommon::GetDeviceCountryCode(), code) << static_cast<int>(language);
    }
}

TEST_F(CountryCode, LocaleNames) {
    // The part before the first separator picks the language whatever its case, and an encoding or
    // modifier after it is ignored. Chinese also looks further: CN means simplified, Hant or HK
    // means traditional, and a bare zh stays plain Chinese. The older code iw still counts as
    // Hebrew.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"vi", SystemLanguage::Vietnamese},
        {"vi_VN.UTF-8", SystemLanguage::Vietnamese},
        {"en-GB", SystemLanguage::English},
        {"PT_br", SystemLanguage::Portuguese},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"C", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(ZuSystemLanguage::FromLocale(locale), language) << '"' << locale << '"';
}

TEST_F(CountryCode, UnreadableLanguageDrawsFromTheWholeTable) {
    // An empty optional means the language could not be read, which differs from
    // SystemLanguage::Unknown: that one gives the fixed code UNKNOWN, while this one draws a code
    // at random.
    ZuSystemLanguage::SetSource([] { return std::optional<SystemLanguage>(); });
    // With a fixed seed the 2000 draws are the same on each run, so the test cannot fail now and
    // then because a code happened not to come up.
    Engine::Random::InitState(1234);
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(ZuCommon::GetDeviceCountryCode());
    std::set<std::string> table;
    // Several languages share a country, as both Chinese forms give CN, so the comparison is
    // between sets of distinct codes and not between languages.
    for (int i = 0; i < kSystemLanguageCount; ++i)
        table.insert(std::string(ZuCommon::CountryCodeOf(static_cast<SystemLanguage>(i))));
    EXPECT_EQ(seen, table); // every entry reachable (UNKNOWN included), nothing else
}

TEST(ZuCommonLists, ShuffleMovesEveryElementAndEmptiesTheSource) {
    std::vector<int> empty;
    EXPECT_TRUE(ZuCommon::Shuffle(empty).empty());

    // Seeding makes the order repeatable, so the later check that it differs from the original
    // does not depend on luck.
    Engine::Random::InitState(99);
    std::vector<int> source(50);
    for (int i = 0; i < 50; ++i) source[static_cast<size_t>(i)] = i;
    // The copy has to be taken before the call, because Shuffle leaves its argument empty.
    const std::vector<int> original = source;
    std::vector<int> shuffled = ZuCommon::Shuffle(source);
    EXPECT_TRUE(source.empty());
    EXPECT_NE(shuffled, original);
    // Sorting must bring back 0 to 49 exactly, which shows that no element was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, original);
}

TEST(ZuCommonWeb, ErrorPages) {
    // An empty body counts as an error page. Markup counts even inside a JSON string and not only
    // at the start of the body, while JSON without markup passes.
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"<!DOCTYPE html><html>", true},
        {"<?xml version=\"1.0\"?><a/>", true},
        {"<Error><Code>NoSuchKey</Code></Error>", true},
        {"{\"a\":\"<div>\"}", true},
        {"<html><head></head>", true},
        {"{\"status\":1}", false},
        {"<!doctype html>", false}, // only the exact markers count
    };
    for (const auto& [data, error] : cases) EXPECT_EQ(ZuCommon::CheckResponseError(data), error) << data;
}

TEST(ZuCommonWeb, OpenLinkOnlyOpensWebAddresses) {
    std::vector<std::string> opened;
    ZuCommon::SetLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The scheme is matched whatever its case, but something must follow it, and a blank or line
    // break in the address or before it is refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/game", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"intent://x#Intent;end", false},
        {"https://", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"", false},
        {" https://example.com", false},
    };
    Engine::LogCapture log;
    for (const auto& [url, opens] : cases) {
        // Starting each case with an empty list ties the count to this one address, so a refused
        // link that still reached the opener would be noticed.
        opened.clear();
        EXPECT_EQ(ZuCommon::OpenLink(url), opens) << url;
        EXPECT_EQ(opened.size(), opens ? 1u : 0u) << url;
    }
    EXPECT_TRUE(log.Contains("only http and https"));
    // The opener holds a reference to the local list, so it has to be removed before the test
    // returns.
    ZuCommon::SetLinkOpener({});
}

class ZuCommonScene : public EngineTest::EngineFixture {};

TEST_F(ZuCommonScene, SetParentResetsTheLocalPoseAndActivates) {
    auto* parent = Engine::GameObject::Create("Parent");
    // The parent is moved and scaled so that a child keeping its world pose would end up with
    // local values other than zero and one.
    parent->transform()->SetLocalPosition({5, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    for (bool ignoreRotate : {false, true}) {
        auto* child = Engine::GameObject::Create("Child");
        child->transform()->SetPosition({1, 2, 3});
        child->transform()->SetLocalScale({3, 3, 3});
        child->transform()->SetLocalEulerAngles({0, 90, 0});
        // The child starts inactive so that the later check proves SetParent switched it on.
        child->SetActive(false);

        ZuCommon::SetParent(child->transform(), parent->transform(), ignoreRotate);
        EXPECT_EQ(child->transform()->parent(), parent->transform());
        EXPECT_EQ(child->transform()->localPosition(), glm::vec3(0));
        EXPECT_EQ(child->transform()->localScale(), glm::vec3(1));
        EXPECT_TRUE(child->activeSelf());
        // Rotation is the one part of the pose the flag governs: with ignoreRotate the 90 degrees
        // stay, without it they return to 0. Position and scale are reset either way.
        const float yaw = child->transform()->localEulerAngles().y;
        if (ignoreRotate)
            EXPECT_NEAR(yaw, 90.0f, 1e-3f);
        else
            EXPECT_NEAR(yaw, 0.0f, 1e-3f);
    }
}

TEST_F(ZuCommonScene, CreateSceneObjectCopiesUnderTheContent) {
    auto* content = Engine::GameObject::Create("Content");
    content->transform()->SetLocalPosition({0, 4, 0});
    auto* prefab = Engine::GameObject::Create("Row");
    prefab->transform()->SetLocalPosition({7, 7, 7});
    prefab->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    // The prefab is inactive and has a pose of its own, so an active copy with a zero position and
    // unit scale shows that these come from the helper and not from the prefab.
    prefab->SetActive(false);

    Engine::GameObject* hidden = ZuCommon::CreateSceneObject(prefab, content->transform(), false);
    Engine::GameObject* shown = ZuCommon::CreateSceneObject(prefab, content->transform(), true);
    for (Engine::GameObject* copy : {hidden, shown}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform()->parent(), content->transform());
        EXPECT_EQ(copy->transform()->localPosition(), glm::vec3(0));
        EXPECT_EQ(copy->transform()->localScale(), glm::vec3(1));
    }
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(shown->activeSelf());
    // A null prefab gives null back instead of an empty object under the content.
    EXPECT_EQ(ZuCommon::CreateSceneObject(static_cast<const Engine::GameObject*>(nullptr), content->transform(), true),
              nullptr);
}

} // namespace
} // namespace ZuSdk

namespace ZuSdk {
namespace {

TEST(ZuCommonImages, TextureBecomesACentredSpriteOverAllOfIt) {
    // Unequal sides would reveal a swapped width and height, and the pivot is a fraction of the
    // size, so 0.5 is the centre in both directions.
    auto texture = std::make_shared<const Engine::Bitmap>(6, 4);
    const auto sprite = ZuCommon::ConvertTexture2DSprite(texture, "banner.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), glm::vec2(6, 4));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->path(), "banner.png");
    EXPECT_EQ(&sprite->bitmap(), texture.get()) << "the texture is shared, not copied";
    EXPECT_EQ(ZuCommon::ConvertTexture2DSprite(nullptr, "x"), nullptr);
}

} // namespace
} // namespace ZuSdk
