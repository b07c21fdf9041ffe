// The options that start a game and hand it to the bot.

#include "apps/dino/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Dino::ParseCommandLine;

// GamePlay is only the default scene for --start-game: a scene that was asked for wins. Two rows
// hold the same options in swapped order, so the result must not depend on which one is read
// first. Starting a game does not turn the bot on either; that takes --bot.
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
        // An ASSERT, since comparing options means little once parsing has failed.
        ASSERT_EQ(r.error, "") << c.args[0];
        EXPECT_EQ(r.options.scene, c.scene) << c.args[0];
        EXPECT_EQ(r.options.startGame, c.level) << c.args[0];
        EXPECT_EQ(r.options.bot, c.bot) << c.args[0];
    }
    // The reverse case: --bot alone keeps the default scene and starts no game.
    const auto plain = ParseCommandLine({"--bot"});
    EXPECT_EQ(plain.options.scene, "Splash");
    EXPECT_FALSE(plain.options.startGame);
}

// Compares whole messages, including the quoted value. The rows go past the range on both sides
// with 0 and 1000, and add a negative, a fraction and a word; a missing value has a message of its
// own.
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

// With --bot alone the skill is Expert and the log path empty. The last two rows give well-formed
// values but no --bot, and that alone is an error.
TEST(BotOptions, SkillAndLogBelongToTheBot) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
        Dino::BotSkill skill;
        std::string log;
    };
    const std::vector<Case> cases = {
        {{"--bot"}, "", Dino::BotSkill::Expert, ""},
        {{"--bot", "--bot-skill", "casual"}, "", Dino::BotSkill::Casual, ""},
        {{"--bot", "--bot-skill", "expert", "--bot-log", "/tmp/games.jsonl"},
         "",
         Dino::BotSkill::Expert,
         "/tmp/games.jsonl"},
        {{"--bot", "--bot-skill", "novice"}, "bad value for --bot-skill: 'novice'", Dino::BotSkill::Expert, ""},
        {{"--bot", "--bot-skill"}, "--bot-skill needs a value", Dino::BotSkill::Expert, ""},
        {{"--bot", "--bot-log", ""}, "bad value for --bot-log: ''", Dino::BotSkill::Expert, ""},
        {{"--bot-skill", "casual"}, "--bot-skill is for the bot's games: it needs --bot", Dino::BotSkill::Casual, ""},
        {{"--bot-log", "x"}, "--bot-log is for the bot's games: it needs --bot", Dino::BotSkill::Expert, "x"},
    };
    for (const auto& c : cases) {
        const auto r = ParseCommandLine(c.args);
        EXPECT_EQ(r.error, c.error) << c.args.back();
        // Rows that expect an error stop here, so the skill and log written in them are not
        // compared.
        if (!c.error.empty()) continue;
        EXPECT_EQ(r.options.botSkill, c.skill) << c.args.back();
        EXPECT_EQ(r.options.botLog.string(), c.log) << c.args.back();
    }
}
