// The options that start a game and hand it to the bot.

#include "apps/dino/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Dino::ParseCommandLine;

TEST(BotOptions, StartGameOpensTheArenaUnlessASceneWasAskedFor) {
    struct Case {
        std::vector<std::string> args;
        std::string scene;
        int level;
        bool bot;
    };
    const std::vector<Case> cases = {
        {{"--bot", "--start-game", "1"}, "GamePlay", 1, true},
        {{"--start-game", "12"}, "GamePlay", 12, false},
        {{"--scene", "RenderTest", "--start-game", "3"}, "RenderTest", 3, false},
        {{"--start-game", "3", "--scene", "RenderTest"}, "RenderTest", 3, false},
        {{"--start-game", "2", "--demo-ui"}, "DemoUI", 2, false},
    };
    for (const auto& c : cases) {
        const auto r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "") << c.args[0];
        EXPECT_EQ(r.options.scene, c.scene) << c.args[0];
        EXPECT_EQ(r.options.startGame, c.level) << c.args[0];
        EXPECT_EQ(r.options.bot, c.bot) << c.args[0];
    }
    const auto plain = ParseCommandLine({"--bot"});
    EXPECT_EQ(plain.options.scene, "Splash");
    EXPECT_FALSE(plain.options.startGame);
}

TEST(BotOptions, BadLevelsAreRejected) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--start-game"}, "--start-game needs a value"},
        {{"--start-game", "0"}, "bad value for --start-game: '0'"},
        {{"--start-game", "-2"}, "bad value for --start-game: '-2'"},
        {{"--start-game", "1.5"}, "bad value for --start-game: '1.5'"},
        {{"--start-game", "1000"}, "bad value for --start-game: '1000'"},
        {{"--start-game", "two"}, "bad value for --start-game: 'two'"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args.back();
}
