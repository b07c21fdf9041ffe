// Script splitting and the runner's handling of commands that run over several frames.

#include "apps/dino/GameSetup.h"
#include "apps/dino/automation/ScriptRunner.h"
#include "game/data/DatabaseController.h"
#include "apps/dino/automation/StateDump.h"
#include "support/EngineFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Settings.h"
#include "platform/engine/WallClock.h"

using namespace Dino;

TEST(ScriptParseTest, SplitsWordsAndQuotes) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    // Runs of blanks or tabs separate words, and quotes keep blanks together. Inside quotes a
    // backslash keeps a quote mark as text, and "" gives an empty word instead of none.
    const std::vector<Case> cases = {
        {"wait 1", {"wait", "1"}},
        {"  expect   text  LGamePlay/TxtLevel \"Lv. 3\"", {"expect", "text", "LGamePlay/TxtLevel", "Lv. 3"}},
        {"say \"a \\\"quoted\\\" word\" \"\"", {"say", "a \"quoted\" word", ""}},
        {"tab\tseparated", {"tab", "separated"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitWords(c.line), c.words) << c.line;
    // An unclosed quote gives no word list at all, not the words found so far.
    EXPECT_FALSE(SplitWords("expect text X \"open"));

    // Blank lines and comments give no entry but still count, so the two commands keep their
    // places in the file, 3 and 5. The carriage return after "wait 1" is dropped from its text.
    auto p = ParseScript("# comment\n\nwait 1\r\n  # indented comment\nquit\n");
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[0].number, 3);
    EXPECT_EQ(p.lines[0].text, "wait 1");
    EXPECT_EQ(p.lines[1].number, 5);
    EXPECT_NE(ParseScript("wait 1\nsay \"x\n").error.find("line 2: unclosed quote"), std::string::npos);
}

// Holds the registry that scripts are checked against and drives a runner frame by frame. It ticks
// the runner before each frame.
class ScriptRunnerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AddBuiltinCommands(registry);
    }
    // Runs the script the way the game loop does; returns the frames it took.
    int Run(ScriptRunner& runner, int maxFrames = 1000) {
        CommandContext ctx{runtime(), dump};
        int frames = 0;
        for (; frames < maxFrames; ++frames) {
            runner.Tick(ctx);
            // Checked between the tick and the frame, so the tick that ends the script adds no
            // frame to the count. A script that never ends returns maxFrames.
            if (runner.failed() || runner.finished() || runtime().QuitRequested()) break;
            runtime().Frame();
        }
        return frames;
    }
    CommandRegistry registry;
    StateDump dump;
};

TEST_F(ScriptRunnerTest, WaitSpansFramesAndInstantCommandsShareOne) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.Load("t.dino", "wait 0.5\nclock +60\nclock +60\nwait 0.2\n", registry));
    const int64_t before = Engine::WallClock::NowUnixMs();
    EXPECT_EQ(Run(runner), 7); // 5 frames of 0.1 s, then 2 more
    EXPECT_TRUE(runner.finished());
    // Two steps of 60 s make 120000 ms. It is a lower bound because time may also pass while the
    // script runs.
    EXPECT_GE(Engine::WallClock::NowUnixMs() - before, 120000);
}

TEST_F(ScriptRunnerTest, BackgroundPausesAndResumes) {
    struct Listener : Engine::Behaviour {
        std::vector<bool> pauses;
        void OnApplicationPause(bool p) override { pauses.push_back(p); }
    };
    auto* l = Engine::GameObject::Create("L")->AddComponent<Listener>();
    // Gives the new component a frame of its own before the script sends the pause.
    runtime().Frame();
    ScriptRunner runner;
    ASSERT_TRUE(runner.Load("t.dino", "background 30\n", registry));
    const int64_t before = Engine::WallClock::NowUnixMs();
    Run(runner);
    // Exactly one pause and one resume, in that order; the 30 s between them show up on the wall
    // clock instead of being waited out.
    EXPECT_EQ(l->pauses, (std::vector<bool>{true, false}));
    EXPECT_GE(Engine::WallClock::NowUnixMs() - before, 30000);
}

TEST_F(ScriptRunnerTest, BadLinesAreRejectedBeforeAnythingRuns) {
    struct Case {
        std::string script;
        std::string error;
    };
    // Every message starts with file, line number and the line's text. In the first case the good
    // "wait 1" does not help: one bad line makes Load refuse the whole script.
    const std::vector<Case> cases = {
        {"wait 1\njump\n", "t.dino:2: `jump`: unknown command 'jump'"},
        {"clock 60\n", "t.dino:1: `clock 60`: expected +SECONDS or -SECONDS, got '60'"},
        {"wait\n", "t.dino:1: `wait`: expected one argument, got 0"},
        {"wait -1\n", "t.dino:1: `wait -1`: not a number of seconds: '-1'"},
        {"quit now\n", "t.dino:1: `quit now`: quit takes no arguments"},
    };
    for (const auto& c : cases) {
        ScriptRunner runner;
        EXPECT_FALSE(runner.Load("t.dino", c.script, registry));
        // Compares only the beginning, so a message may go on after the expected part.
        EXPECT_EQ(runner.error().substr(0, c.error.size()), c.error);
    }
}

TEST_F(ScriptRunnerTest, DumpWritesEngineStateAndSettings) {
    Engine::Settings::SetInt("GAME_SOUND_ON", 0);
    Engine::GameObject::Create("Player");
    const auto file = dataDir() / "dump.json";
    ScriptRunner runner;
    ASSERT_TRUE(runner.Load("t.dino", "wait 0.2\ndump " + file.string() + "\n", registry));
    Run(runner);
    ASSERT_FALSE(runner.failed()) << runner.error();
    auto text = Engine::Resources::ReadText(file);
    ASSERT_TRUE(text);
    auto j = nlohmann::json::parse(*text);
    // "wait 0.2" takes two frames of 0.1 s, and the dump runs in the tick that follows them.
    EXPECT_EQ(j["frame"], 2);
    EXPECT_EQ(j["settings"]["GAME_SOUND_ON"], 0);
    EXPECT_EQ(j["scenes"][0]["objects"][0]["name"], "Player");
}

TEST_F(ScriptRunnerTest, DumpShowsTheSaveRecordOnceLoaded) {
    AddSaveDumpSection(dump);
    // The section is there before a save is loaded, but holds null.
    EXPECT_TRUE(dump.Build()["save"].is_null());
    Dino::DatabaseController::_user = std::make_unique<Dino::UserData>();
    Dino::DatabaseController::_user->gold = 125;
    // The section is read anew at each Build, so the record set after AddSaveDumpSection appears.
    // Gold was set above; the country comes from a fresh UserData.
    const auto j = dump.Build();
    EXPECT_EQ(j["save"]["gold"], 125.0);
    EXPECT_EQ(j["save"]["country"], "US");
}
