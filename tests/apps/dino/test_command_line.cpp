// Command-line parsing: every option, and the errors that must not pass silently.

#include "apps/dino/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using Dino::ParseCommandLine;

// An option with a value takes the argument after it, while --headless stands alone. A repeatable
// option such as --remote adds one pair each time, in the order given.
TEST(CommandLineTest, ReadsEveryOption) {
    auto r = ParseCommandLine({"--headless",   "--data-dir", "/tmp/d",
                               "--assets",     "a",          "--seed",
                               "42",           "--dt",       "0.02",
                               "--frames",     "100",        "--seconds",
                               "2.5",          "--script",   "s.dino",
                               "--scene",      "Game",       "--config",
                               "freeAds=true", "--remote",   "adsConfigStr={\"a\":1}",
                               "--remote",     "k="});
    // Fatal on purpose: the checks below read the options of a parse that worked, and one of them
    // dereferences seconds, which must hold a value by then.
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.frames, 100u);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.script, "s.dino");
    EXPECT_EQ(o.scene, "Game");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(o.configValues, (Pairs{{"freeAds", "true"}}));
    // The name ends at the first '=', and the rest is kept as it stands, so the JSON text arrives
    // whole. A value may be empty ("k=" gives {"k", ""}), but a name may not: "=5" is refused in
    // the next test.
    EXPECT_EQ(o.remoteValues, (Pairs{{"adsConfigStr", "{\"a\":1}"}, {"k", ""}}));
}

// Two kinds of message are told apart: "needs a value" when the arguments end after the option,
// and "bad value" when an argument is there but does not fit. The second quotes the text as it was
// given.
TEST(CommandLineTest, RejectsBadInput) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Numbers must fit as a whole, so "12x" fails although it starts with digits, and "1.5" is no
    // frame count. "20260231120000" has the right length for a time but names 31 February. A scene
    // field needs a name on both sides of its dot, which "isDeveloper=true" and "ZuGameConfig.=1"
    // lack. Unlike --remote, --device refuses an empty value and a key it does not know.
    const std::vector<Case> cases = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "bad value for --seed: '-1'"},
        {{"--seed", "12x"}, "bad value for --seed: '12x'"},
        {{"--dt", "0"}, "bad value for --dt: '0'"},
        {{"--dt", "nan"}, "bad value for --dt: 'nan'"},
        {{"--frames", "1.5"}, "bad value for --frames: '1.5'"},
        {{"--seconds", "-3"}, "bad value for --seconds: '-3'"},
        {{"--data-dir", ""}, "bad value for --data-dir: ''"},
        {{"--config"}, "--config needs a value"},
        {{"--config", "freeAds"}, "bad value for --config: 'freeAds'"},
        {{"--remote", "=5"}, "bad value for --remote: '=5'"},
        {{"--now", "yesterday"}, "bad value for --now: 'yesterday'"},
        {{"--now", "20260231120000"}, "bad value for --now: '20260231120000'"},
        {{"--now", "-5"}, "bad value for --now: '-5'"},
        {{"--device", "memoryMB=lots"}, "bad value for --device: 'memoryMB=lots'"},
        {{"--device", "colour=red"}, "bad value for --device: 'colour=red'"},
        {{"--device", "model="}, "bad value for --device: 'model='"},
        {{"--scene-field", "isDeveloper=true"}, "bad value for --scene-field: 'isDeveloper=true'"},
        {{"--scene-field", "ZuGameConfig.=1"}, "bad value for --scene-field: 'ZuGameConfig.=1'"},
        {{"--ca-file", ""}, "bad value for --ca-file: ''"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args[0];
}

namespace Dino {
namespace {

// --now counts in seconds here and the option is kept in milliseconds, so 1767225600 becomes
// 1767225600000.
TEST(CommandLineTest, StartUpOptions) {
    auto r = ParseCommandLine({"--now", "1767225600", "--device", "memoryMB=4000", "--device", "appVersion=1.4",
                               "--scene-field", "SplashScene.buildType=2", "--developer", "--ca-file", "/tmp/ca.pem"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.nowUnixMs, 1767225600000);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(r.options.deviceValues, (Pairs{{"memoryMB", "4000"}, {"appVersion", "1.4"}}));
    // --developer has no field checked here; it arrives as one more scene field, after the one
    // given by --scene-field.
    EXPECT_EQ(r.options.sceneFields, (Pairs{{"SplashScene.buildType", "2"}, {"ZuGameConfig.isDeveloper", "true"}}));
    EXPECT_EQ(r.options.caFile, "/tmp/ca.pem");
    // No --scene was passed, so this is the scene a plain start uses.
    EXPECT_EQ(r.options.scene, "Splash");
}

TEST(CommandLineTest, NowReadsLocalTimeText) {
    const char* oldTz = std::getenv("TZ");
    // Copied before setenv, because the pointer from getenv may no longer be valid once the
    // variable changes. After that oldTz serves only to tell whether TZ was set.
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    // Fourteen digits are read as local time, year first. Tokyo is nine hours ahead of UTC, so the
    // result also shows that the zone was applied. A non-fatal check lets the lines that restore
    // TZ run even when it fails.
    EXPECT_EQ(ParseNowMs("20260101090000"), 1767225600000) << "09:00 in Tokyo is midnight UTC";
    // An unset TZ and an empty one mean different things to the C library, so a variable that was
    // absent is removed again, not set to "".
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library must read the restored zone again, or later tests in this process could still
    // run on Tokyo time.
    tzset();
}

TEST(CommandLineTest, DesktopWindowSafeAreaAndDemoLayerOptions) {
    const AppOptions o = ParseCommandLine({"--demo-ui", "LDemoSlides", "--window", "600x1000", "--borderless",
                                           "--fullscreen", "--safe-area", "90,40,0,12.5"})
                             .options;
    // --demo-ui also picks the scene; no --scene is needed.
    EXPECT_EQ(o.scene, "DemoUI");
    EXPECT_EQ(o.demoLayer, "LDemoSlides");
    EXPECT_EQ(o.windowSize, std::make_pair(600, 1000));
    EXPECT_TRUE(o.borderless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.safeArea, (std::array<float, 4>{90, 40, 0, 12.5f}));
    // The layer is optional.
    const AppOptions menu = ParseCommandLine({"--demo-ui", "--headless"}).options;
    EXPECT_TRUE(menu.demoLayer.empty());
    EXPECT_TRUE(menu.headless);
    const AppOptions served = ParseCommandLine({"--demo-ui", "--demo-server"}).options;
    EXPECT_TRUE(served.demoLayer.empty()) << "an option, not a layer";
    EXPECT_TRUE(served.demoServer);

    // A window needs two sizes within bounds: 0 and 100000 are both refused. A safe area needs
    // exactly four finite numbers, none below zero, though zero itself is accepted above.
    const std::vector<std::string> bad[] = {{"--window", "600"},          {"--window", "0x900"},
                                            {"--window", "600x100000"},   {"--safe-area", "1,2,3"},
                                            {"--safe-area", "1,2,3,4,5"}, {"--safe-area", "1,-2,3,4"},
                                            {"--safe-area", "a,b,c,d"},   {"--safe-area", "1,2,3,nan"}};
    for (const auto& args : bad)
        EXPECT_EQ(ParseCommandLine(args).error, "bad value for " + args[0] + ": '" + args[1] + "'") << args[1];
}

} // namespace
} // namespace Dino
