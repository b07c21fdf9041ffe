// The configuration resource's lines, conversion to field types, and the remote configuration's
// defaults, decoding and interval rules.

#include "SdkFixture.h"

#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAnalytics.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoConfig.h"
#include "sdk/RemoteConfig.h"

using namespace Kelvo;

// Follows settings from raw text to the values the SDK uses. The first tests split lines into
// pairs and convert each text to its field's type; the next load KelvoConfig from its resource
// with overrides on top and watch what reaches the log. The rest cover RemoteConfig: decoding its
// text fields, choosing the gap between interstitials, and replacing the whole record on a load.
// Across them, input that can't be used is left out or falls back to the default, without stopping
// the rest.
TEST(ConfigLinesTest, KeyValueLines) {
    struct Case {
        std::string text;
        TextPairs pairs;
    };
    // A bad line is dropped by itself, so k=v is still read after the line with two equals signs.
    // A missing key drops the line, a missing value is kept as empty text, and of a repeated key
    // the first value stands.
    const std::vector<Case> cases = {
        {"freeAds = true", {{"freeAds", "true"}}},
        {"a=1\r\nb =  2 \r\n", {{"a", "1"}, {"b", "2"}}},
        {"url=https://x/y?a=b\nk=v", {{"k", "v"}}}, // two "=": ignored
        {"no equals\n=value\n  \n", {}},
        {"empty=\n", {{"empty", ""}}},
        {"k=first\nk=second", {{"k", "first"}}},
        {"", {}},
    };
    const Engine::ConsoleMute mute;
    for (const auto& c : cases) EXPECT_EQ(ParseKeyValueLines(c.text, "test"), c.pairs) << c.text;
}

TEST(ConfigConversionTest, EachWholeTextOrTheDefault) {
    struct Case {
        std::string key, text;
        bool converts;
    };
    // The whole text must fit the type: 12abc and 1.5 are no integers, and 99999999999 is beyond
    // the 32-bit limit of 2147483647. Booleans are the words in either case, not 0 or yes. For
    // floats, 1e99 is above the largest value of about 3.4e38, and nan is refused although it
    // names a float value.
    const std::vector<Case> cases = {
        {"reviveMax", "3", true},
        {"reviveMax", "-2", true},
        {"reviveMax", "+4", true},
        {"reviveMax", "abc", false},
        {"reviveMax", "", false},
        {"reviveMax", "12abc", false},
        {"reviveMax", "1.5", false},
        {"reviveMax", "99999999999", false},
        {"showRank", "FALSE", true},
        {"showRank", "yes", false},
        {"showRank", "0", false},
        {"specialMonsterRate", "2.5", true},
        {"specialMonsterRate", "nan", false},
        {"specialMonsterRate", "1e99", false},
        {"specialMonsterRate", "3x", false},
    };
    const RemoteConfig defaults;
    // Quietens the console alone: LogCapture below still receives the messages that the test looks
    // for.
    const Engine::ConsoleMute mute;
    for (const auto& c : cases) {
        Engine::LogCapture log;
        // The other key always applies.
        RemoteConfig r = RemoteConfig::FromPairs({{c.key, c.text}, {"frenzyUnlock", "7"}});
        EXPECT_EQ(r.frenzyUnlock, 7) << c.key << "=" << c.text;
        // Checks both directions: a bad text is reported, and a good one must not be.
        EXPECT_EQ(log.Contains("keeping its default"), !c.converts) << c.key << "=" << c.text;
        if (!c.converts) {
            EXPECT_EQ(r.reviveMax, defaults.reviveMax);
            EXPECT_EQ(r.showRank, defaults.showRank);
            EXPECT_EQ(r.specialMonsterRate, defaults.specialMonsterRate);
        }
    }
    // The table shows just that these texts are accepted; these two lines check the values they
    // turn into.
    EXPECT_EQ(RemoteConfig::FromPairs({{"reviveMax", "+4"}}).reviveMax, 4);
    EXPECT_FALSE(RemoteConfig::FromPairs({{"showRank", "FALSE"}}).showRank);
}

class KelvoConfigTest : public SdkTest::SdkFixture {};

TEST_F(KelvoConfigTest, ResourceValuesWithCommandLineOverrides) {
    KelvoConfig::SetOverrides({{"freeAds", "true"}, {"mediationRewarded", "cli-rewarded"}});
    KelvoConfig::Init();
    const KelvoConfig& c = KelvoConfig::CONFIG;
    EXPECT_TRUE(c.freeAds);
    EXPECT_EQ(c.mediationRewarded, "cli-rewarded");
    EXPECT_EQ(c.mediationInterstitial, "interstitial") << "from the resource";
    EXPECT_EQ(c.mediationBannerTop, "") << "an empty value is a value";
    // Finding the text at position 0 means the address starts with it. This line and the next
    // check the two ends, so the host in the resource can change without breaking the test.
    EXPECT_EQ(c.logBaseUrl.rfind("https://", 0), 0u);
    EXPECT_EQ(c.logBaseUrl.substr(c.logBaseUrl.size() - 7), "/log/v1");
}

TEST_F(KelvoConfigTest, SecretsNeverReachTheLog) {
    Engine::LogCapture log;
    // Both secrets begin with the same word, so one search covers them. The unusable freeAds value
    // forces a message about a setting, which shows that the log was being captured and that the
    // key is named.
    KelvoConfig::SetOverrides(
        {{"mediationSdkKey", "SECRET-KEY"}, {"attributionAppToken", "SECRET-TOKEN"}, {"freeAds", "maybe"}});
    KelvoConfig::Init();
    EXPECT_EQ(KelvoConfig::CONFIG.mediationSdkKey, "SECRET-KEY");
    EXPECT_FALSE(log.Contains("SECRET"));
    EXPECT_TRUE(log.Contains("'freeAds'"));
}

TEST_F(KelvoConfigTest, RatingAddressesAreSettingsAndUnknownKeysAreNamed) {
    Engine::LogCapture log;
    KelvoConfig::SetOverrides({{"storeUrl", "https://store.test/app"}, {"feedbackUrI", "SECRET-TYPO"}});
    KelvoConfig::Init();
    const KelvoConfig& c = KelvoConfig::CONFIG;
    EXPECT_EQ(c.storeUrl, "https://store.test/app");
    EXPECT_EQ(c.feedbackUrl.rfind("https://", 0), 0u) << "from the resource";
    EXPECT_EQ(c.feedbackUrl.substr(c.feedbackUrl.size() - 12), "formResponse");
    EXPECT_TRUE(log.Contains("unknown setting 'feedbackUrI'"));
    EXPECT_FALSE(log.Contains("SECRET")) << "an unknown key's value may be a misnamed secret";
    EXPECT_FALSE(log.Contains("unknown setting 'storeUrl'"));
}

TEST(RemoteConfigTest, DecodeDataWithDefaultsAndBadJson) {
    RemoteConfig r;
    r.DecodeData();
    EXPECT_EQ(r.setBlockAds, (std::set<std::string, std::less<>>{"test1", "test2"}));
    EXPECT_EQ(r.adsConfig.listTimeStartToShowInterstitial, (std::vector<float>{60, 300}));

    r.adsConfigStr = R"({"timeStartToShowBanner": 30, "listTimeBetweenShowInterstitial": [10]})";
    // Names are trimmed and the empty one between the two commas is dropped, which leaves a, b and
    // c.
    r.blockAdsStr = " a , b ,,c ";
    r.DecodeData();
    EXPECT_EQ(r.adsConfig.timeStartToShowBanner, 30);
    EXPECT_EQ(r.adsConfig.listTimeBetweenShowInterstitial, (std::vector<float>{10}));
    EXPECT_EQ(r.adsConfig.listTimeStartToShowInterstitial, (std::vector<float>{60, 300}))
        << "missing fields keep defaults";
    EXPECT_EQ(r.setBlockAds, (std::set<std::string, std::less<>>{"a", "b", "c"}));

    const Engine::ConsoleMute mute;
    // Three ways to fail: text that is not JSON, JSON that is not an object, and an object with a
    // field of the wrong type.
    for (const std::string bad : {"{not json", "[1]", R"({"showAppOpenFirst": "yes"})"}) {
        Engine::LogCapture log;
        RemoteConfig m;
        m.adsConfigStr = bad;
        // A value unlike the default, so the 0 expected below shows that a failed decode goes back
        // to the defaults and does not keep what was there.
        m.adsConfig.timeStartToShowBanner = 99;
        m.DecodeData();
        EXPECT_EQ(m.adsConfig.timeStartToShowBanner, 0) << bad;
        EXPECT_TRUE(m.adsConfig.showAppOpenFirst) << bad;
        EXPECT_TRUE(log.Contains("[error]")) << bad;
    }
}

TEST(RemoteConfigTest, IntervalBetweenInterstitials) {
    struct Case {
        std::vector<float> starts, gaps;
        double sinceFirstOpen;
        float gap;
    };
    // The last start that has been passed picks the gap at the same position. A start counts once
    // it is exceeded, so 300 still gives 40 and 301 gives 22. With more starts than gaps the last
    // gap is used: at 25 two starts are passed but 5 is the one gap. Before the first start, or
    // with either list empty, the answer is 60.
    const std::vector<Case> cases = {
        {{60, 300}, {40, 22}, 0, 60},
        {{60, 300}, {40, 22}, 60, 60},
        {{60, 300}, {40, 22}, 61, 40},
        {{60, 300}, {40, 22}, 300, 40},
        {{60, 300}, {40, 22}, 301, 22},
        {{60, 300}, {40, 22}, 1e6, 22},
        {{10, 20, 30}, {5}, 25, 5},
        {{10, 20, 30}, {5, 6}, 35, 6},
        {{}, {40}, 100, 60},
        {{60}, {}, 100, 60},
    };
    for (const auto& c : cases) {
        RemoteConfig r;
        r.adsConfig.listTimeStartToShowInterstitial = c.starts;
        r.adsConfig.listTimeBetweenShowInterstitial = c.gaps;
        EXPECT_EQ(r.GetTimeBetweenShowInterstitial(c.sinceFirstOpen), c.gap) << c.sinceFirstOpen;
    }
}

class RemoteLoadTest : public SdkTest::SdkFixture {};

TEST_F(RemoteLoadTest, ALoadReplacesTheWholeRecord) {
    auto* analytics = Engine::Services::SimulatedAnalyticsService();
    ASSERT_NE(analytics, nullptr);
    // Remote values arrive as text, so this also passes through the conversion to an integer.
    analytics->SetOverride("frenzyUnlock", "50");
    AnalyticsManager::LoadRemoteConfig();
    EXPECT_EQ(RemoteConfig::CONFIG.frenzyUnlock, 50);
    EXPECT_EQ(RemoteConfig::CONFIG.setBlockAds.size(), 2u) << "decoded with the load";

    // A new service without the first override, so frenzyUnlock is now absent. Its return to 200
    // shows that a load builds on the defaults and not on the 50 from the load before.
    Engine::Services::SetAnalytics(std::make_shared<Engine::SimulatedAnalytics>());
    Engine::Services::SimulatedAnalyticsService()->SetOverride("reviveMax", "abc");
    AnalyticsManager::LoadRemoteConfig();
    EXPECT_EQ(RemoteConfig::CONFIG.frenzyUnlock, 200) << "absent remotely: the default again";
    // The text abc can't be converted, so the field has its default, the same as if the key were
    // absent.
    EXPECT_EQ(RemoteConfig::CONFIG.reviveMax, 100);
}
