/*
 * Checks the start-up configuration: quality chosen from device memory, UTC date texts, the
 * first-open, new-day and session bookkeeping, and the events logged from them. Table tests call
 * the static helpers directly; the others create a configuration component and step a frame so
 * that it starts. Results land in static fields and in the settings store, which is how one launch
 * affects the next. The wall clock is pinned or advanced by hand, so day changes are exact.
 */
#include "tests/framework/app/ConfigFixture.h"

#include "framework/app/ZuAdsSdk.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ZuSdk::AppTest {
namespace {

// Each upper bound belongs to the lower band: 600 MB is still level 0 and 601 MB is level 1.
// Shadows begin with level 3, at 3401 MB.
TEST(ZuGameConfigTables, MemoryBandsChooseLevelAndShadows) {
    struct Case {
        int memory, level;
        bool shadows;
    } cases[] = {{0, 0, false},    {600, 0, false}, {601, 1, false}, {1400, 1, false}, {1401, 2, false},
                 {3400, 2, false}, {3401, 3, true}, {6000, 3, true}, {6001, 4, true},  {32000, 4, true}};
    for (const Case& c : cases) {
        int level = -1;
        // Starts as the opposite of the expected value, so a call that leaves it unwritten fails.
        bool shadows = !c.shadows;
        ZuGameConfig::QualityForMemory(c.memory, level, shadows);
        EXPECT_EQ(level, c.level) << c.memory << " MB";
        EXPECT_EQ(shadows, c.shadows) << c.memory << " MB";
    }
}

// Levels outside 0 to 4 fall back to the row of level 0, as -1 and 5 show.
TEST(ZuGameConfigTables, QualityRowsAndFrameRate) {
    struct Row {
        int level, engine;
        float mesh;
    } rows[] = {{-1, 0, 0.4f}, {0, 0, 0.4f}, {1, 1, 0.5f}, {2, 1, 0.5f}, {3, 2, 0.75f}, {4, 2, 1.0f}, {5, 0, 0.4f}};
    for (const Row& r : rows) {
        EXPECT_EQ(ZuGameConfig::QualityOf(r.level).engineQuality, r.engine) << r.level;
        EXPECT_FLOAT_EQ(ZuGameConfig::QualityOf(r.level).simplyMesh, r.mesh) << r.level;
    }
    // The refresh rate is capped at 60, a lower one is kept, and zero or a negative value counts
    // as unknown and gives 60.
    for (auto [refresh, fps] : {std::pair{120, 60}, {60, 60}, {50, 50}, {0, 60}, {-5, 60}})
        EXPECT_EQ(ZuGameConfig::FrameRateFor(refresh), fps) << refresh;
}

// The day of the year counts from 1: 31 days of January plus 29 of February give 60. The refused
// texts cover wrong lengths, 29 February in a common year, month 13, day 0, hour 24 and letters.
TEST(ZuGameConfigTables, UtcTextRoundTripsAndRefusesNonsense) {
    const auto t = ZuGameConfig::ParseUtc("20240229235959");
    ASSERT_TRUE(t);
    EXPECT_EQ(ZuGameConfig::FormatUtc(*t), "20240229235959");
    EXPECT_EQ(ZuGameConfig::DayOfYear(*t), 60);
    for (const char* bad : {"", "2024022923595", "202402292359590", "20230229120000", "20241301120000",
                            "20240100120000", "20240101240000", "2024-01-01 12:0", "abcdefghijklmn"})
        EXPECT_FALSE(ZuGameConfig::ParseUtc(bad)) << bad;
}

class ZuGameConfigTest : public ConfigFixture {};

TEST_F(ZuGameConfigTest, FirstLaunchChoosesQualityFromMemoryAndStoresIt) {
    // 4000 MB lies in the 3401 to 6000 band, so level 3 with shadows, engine quality 2 and mesh
    // factor 0.75 follow; the 120 Hz display is capped at 60.
    SetMemory(4000, 120);
    MakeConfig();
    Frames(1);
    EXPECT_TRUE(ZuGameConfig::isInitialized);
    EXPECT_EQ(ZuGameConfig::quanlityLevel, 3);
    EXPECT_TRUE(ZuGameConfig::shadowOn);
    EXPECT_FLOAT_EQ(ZuGameConfig::simplyMesh, 0.75f);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Engine::QualitySettings::targetFrameRate(), 60);
    // The default of -9 is no valid level, so a missing key cannot pass for a stored one.
    EXPECT_EQ(Engine::Settings::GetInt(ZuGameConfig::kQualityKey, -9), 3);
    EXPECT_EQ(Engine::Settings::GetInt(ZuGameConfig::kShadowKey, -9), 1);
    EXPECT_TRUE(ZuAdsSdk::s_adsManager) << "the ads layer started";
}

TEST_F(ZuGameConfigTest, AStoredLevelIsKeptWhateverTheMemory) {
    // Level 0 is a real stored choice and must not be taken for "nothing stored"; 16000 MB alone
    // would give level 4.
    Engine::Settings::SetInt(ZuGameConfig::kQualityKey, 0);
    Engine::Settings::SetInt(ZuGameConfig::kShadowKey, 0);
    SetMemory(16000, 50);
    MakeConfig();
    Frames(1);
    EXPECT_EQ(ZuGameConfig::quanlityLevel, 0);
    EXPECT_FALSE(ZuGameConfig::shadowOn);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_FLOAT_EQ(ZuGameConfig::simplyMesh, 0.4f);
    EXPECT_EQ(Engine::QualitySettings::targetFrameRate(), 50);
}

TEST_F(ZuGameConfigTest, UserDataOverInstallLastOpenAndNow) {
    // Tokyo: local midnight of 11 March is 15:00 UTC on the 10th.
    const char* oldTz = std::getenv("TZ");
    // Copied because a later setenv may invalidate the pointer getenv returned.
    const std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    struct Case {
        const char* name;
        float install;        // stored TIME_INSTALL; <= 0: none
        const char* lastOpen; // stored TIME_LASTOPEN
        int64_t now;
        bool fromStart;
        bool fistOpen, fistToday;
        // A start or a new day adds one session, and both together still add just one: the first
        // launch goes from 5 to 6, not 7.
        int session; // from 5 stored
        const char* storedAfter;
    } cases[] = {
        {"first launch", -1, "", UtcMs(2026, 3, 10), true, true, true, 6, "20260310120000"},
        {"same day start", 1e9f, "20260310080000", UtcMs(2026, 3, 10), true, false, false, 6, "20260310080000"},
        {"same day return", 1e9f, "20260310080000", UtcMs(2026, 3, 10), false, false, false, 5, "20260310080000"},
        {"new day return", 1e9f, "20260309230000", UtcMs(2026, 3, 10), false, false, true, 6, "20260310120000"},
        {"new year, same day of year", 1e9f, "20250310120000", UtcMs(2026, 3, 10), false, false, true, 6,
         "20260310120000"},
        {"local midnight is not UTC's", 1e9f, "20260310150000", UtcMs(2026, 3, 10, 16), false, false, false, 5,
         "20260310150000"},
        {"unparsable kept", 1e9f, "yesterday", UtcMs(2026, 3, 10), true, false, false, 6, "yesterday"},
    };
    // One configuration serves every row; the test calls LoadUserData() itself after preparing the
    // store and the clock. In "new day return", 23:00 UTC on the 9th is already 08:00 on the 10th
    // in Tokyo, the local day of the pinned time, yet a new day is expected, so days are told
    // apart in UTC. The new-year row shows that the year is compared as well as the day of the
    // year.
    ZuGameConfig* config = MakeConfig();
    for (const Case& c : cases) {
        // Clears what the previous row stored, so a missing install time or last-open text really
        // is missing.
        Engine::Settings::DeleteAll();
        if (c.install > 0) Engine::Settings::SetFloat(ZuGameConfig::kTimeInstallKey, c.install);
        if (*c.lastOpen) Engine::Settings::SetString(ZuGameConfig::kTimeLastOpenKey, c.lastOpen);
        Engine::Settings::SetInt(ZuGameConfig::kUserSessionKey, 5);
        Engine::WallClock::Pin(c.now);
        config->LoadUserData(c.fromStart);
        EXPECT_EQ(ZuGameConfig::isFistOpen, c.fistOpen) << c.name;
        EXPECT_EQ(ZuGameConfig::isFistToday, c.fistToday) << c.name;
        EXPECT_EQ(ZuGameConfig::userSessionID, c.session) << c.name;
        EXPECT_EQ(Engine::Settings::GetInt(ZuGameConfig::kUserSessionKey), c.session) << c.name;
        EXPECT_EQ(Engine::Settings::GetString(ZuGameConfig::kTimeLastOpenKey), c.storedAfter) << c.name;
        EXPECT_FALSE(Engine::Settings::IsDirty()) << c.name << ": saved";
        if (c.install <= 0) {
            // The install time is stored as whole seconds in a float, which near 1.77 billion has
            // steps of 128 s. The expected value takes the same cast and so the same rounding.
            EXPECT_FLOAT_EQ(Engine::Settings::GetFloat(ZuGameConfig::kTimeInstallKey), float(c.now / 1000)) << c.name;
        }
    }
    // An unset TZ and an empty one mean different things, so the variable is removed if it was not
    // there before.
    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(ZuGameConfigTest, ReturnsFromTheBackgroundCountOnlyOnANewDay) {
    ZuGameConfig* config = MakeConfig();
    Frames(1);
    EXPECT_EQ(ZuGameConfig::userSessionID, 1);
    EXPECT_TRUE(Events(config).empty()) << "the start itself logs nothing";

    config->OnApplicationPause(true);
    config->OnApplicationPause(false);
    EXPECT_EQ(ZuGameConfig::userSessionID, 1);
    EXPECT_TRUE(Events(config).empty()) << "a same-day return logs nothing";

    // A full day of 86400 s lands on the next UTC date whatever the pinned hour.
    Engine::WallClock::Advance(86400);
    config->OnApplicationPause(false);
    EXPECT_EQ(ZuGameConfig::userSessionID, 2);
    EXPECT_EQ(Events(config), (std::vector<std::string>{"today_open", "user_session number=2"}));
}

TEST_F(ZuGameConfigTest, LogKeysAndOrder) {
    ZuGameConfig* config = MakeConfig();
    Frames(1);
    // The start only works out the flags and the session number; the opening events are logged by
    // this call.
    config->LogSession();
    // Extra parameters come first in the event, ahead of type, state and placement.
    ZuGameConfig::LogAds(GameLoggerAdsType::OPEN_ADS, GameLoggerAdsState::SHOW, "open_app",
                         {std::string("level"), int32_t{3}});
    ZuGameConfig::LogAdsBanner();
    ZuGameConfig::LogIAP(0.99, "USD", "remove_ads");
    ZuGameConfig::LogAdRevenue({"VN", "net", "USD", "unit1", 0.25, "mediation", "INTER"});
    ZuGameConfig::LogZuOnly("rate", {std::string("star"), int32_t{5}});
    EXPECT_EQ(Events(config),
              (std::vector<std::string>{
                  "first_open", "today_open", "user_session number=1",
                  "log_ads level=3 type=\"OPEN_ADS\" state=\"SHOW\" placement=\"open_app\"", "ad_show_banner",
                  "log_iap product_id=\"remove_ads\" localize_price=0.99 iso_currency_code=\"USD\"",
                  "ad_revenue ad_ad_id=\"unit1\" ad_ad_network=\"net\" ad_ad_type=\"INTER\" ad_mediation=\"mediation\" "
                  "ad_country=\"VN\" currency=\"USD\" revenue=0.25",
                  "rate star=5"}));
    EXPECT_EQ(Engine::Journal::Get("event", "user_session"), 1);
}

TEST_F(ZuGameConfigTest, NothingLeavesInDeveloperModeOrWithoutACollector) {
    // Each pass blocks analytics by one cause alone: developer mode with a collector set, then
    // normal mode without a collector.
    for (bool developer : {true, false}) {
        ResetFrameworkAppState();
        ZuGameConfig* config = MakeConfig("", developer, /*collector=*/developer);
        Frames(1);
        EXPECT_FALSE(ZuGameConfig::IsZuAnalysticActive());
        config->LogSession();
        ZuGameConfig::Log("anything");
        EXPECT_TRUE(Events(config).empty());
        // Destruction takes effect during the next frame, and Instance() must be null before the
        // next pass creates its own configuration.
        Engine::Destroy(config->gameObject());
        Frames(1);
        EXPECT_EQ(ZuGameConfig::Instance(), nullptr);
    }
    EXPECT_FALSE(ZuGameConfig::IsZuAnalysticActive()) << "no instance: no collector";
}

TEST_F(ZuGameConfigTest, ASecondConfigurationDestroysItself) {
    ZuGameConfig* first = MakeConfig();
    ZuGameConfig* second = MakeConfig();
    Frames(1);
    EXPECT_EQ(ZuGameConfig::Instance(), first);
    // Compares addresses only; the second component may already be gone after the frame and must
    // not be dereferenced.
    EXPECT_NE(second, first);
    EXPECT_EQ(ZuGameConfig::userSessionID, 1) << "only one start counted";
}

TEST_F(ZuGameConfigTest, VersionAndPlatformTexts) {
    ZuGameConfig* config = MakeConfig();
    EXPECT_EQ(ZuGameConfig::VersionGame(), "1.4");
    EXPECT_EQ(ZuGameConfig::GetVersionGame(), ZuLanguage::GetLanguageTranslation("VERSION") + " 1.4");
    EXPECT_EQ(config->PlatformLogin(), "android-store");
    config->androidBuildType = AndroidBuildType::WEBSITE;
    EXPECT_EQ(config->PlatformLogin(), "android-website");
}

} // namespace
} // namespace ZuSdk::AppTest
