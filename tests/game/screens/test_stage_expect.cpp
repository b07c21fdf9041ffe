// The driver's `expect stage`: its lines are checked before a script runs, and the check reads
// the model a player sees on the preview stage (character, animation, grey or colour), naming
// what stands there when it differs.

#include "ScreensFixture.h"

#include "apps/dino/automation/Command.h"
#include "apps/dino/automation/LayerCommands.h"
#include "apps/dino/automation/Script.h"
#include "apps/dino/automation/StageCommands.h"
#include "apps/dino/automation/StateDump.h"
#include "game/play/ShopAreaController.h"

#include <gtest/gtest.h>

#include <functional>

namespace DinoTest {
namespace {

// The lines are only built, never run, so neither a stage nor a fixture is needed. The bad ones
// cover a misspelt colour, an ID of 0, an ID with a letter in it, a missing colour and no
// arguments at all.
TEST(StageExpectLines, BadLinesFailWhenBuiltGoodOnesBuild) {
    Dino::CommandRegistry registry;
    Dino::StateDump dump;
    Dino::AddLayerCommands(registry, dump);
    struct Case {
        std::vector<std::string> words;
        bool builds;
    };
    const Case cases[] = {
        {{"expect", "stage", "1001", "Move", "grey"}, true},
        {{"expect", "stage", "2011", "Die", "colour"}, true},
        {{"expect", "stage", "none"}, true},
        {{"expect", "stage", "1001", "Move", "gray"}, false},
        {{"expect", "stage", "0", "Move", "grey"}, false},
        {{"expect", "stage", "10x", "Move", "grey"}, false},
        {{"expect", "stage", "1001", "Move"}, false},
        {{"expect", "stage"}, false},
    };
    for (const Case& c : cases) {
        Dino::ScriptLine line;
        line.number = 1;
        line.words = c.words;
        for (const std::string& w : c.words) line.text += w + " ";
        SCOPED_TRACE(line.text);
        std::string error;
        const std::unique_ptr<Dino::Command> command = registry.Build(line, error);
        EXPECT_EQ(command != nullptr, c.builds) << error;
        if (!c.builds) {
            // A refusal has to quote the expected form, so that a script's author can mend the
            // line from the message alone.
            EXPECT_NE(error.find("expect stage ID ANIM grey|colour"), std::string::npos) << error;
        }
    }
}

TEST_F(ScreensFixture, ExpectStageReadsTheModelOnTheStage) {
    Dino::ShopAreaController* shop = Dino::ShopAreaController::Instance();
    ASSERT_NE(shop, nullptr);
    // An ID of 0 with an empty animation stands for "none expected"; the grey flag has no part in
    // those rows.
    struct Case {
        const char* what;
        std::function<void()> stage;
        int id;
        const char* anim;
        bool grey;
        const char* failure; // nullptr: passes
    };
    // The order of these rows matters, because they share one stage and two of them stage nothing.
    // "grey where colour is expected" reads the grey 1003 left by the row before it, and "a model
    // where none is expected" reads the 2005 left by "another character".
    const Case cases[] = {
        {"empty stage, none expected", [shop] { shop->HideAll(); }, 0, "", false, nullptr},
        {"empty stage", [shop] { shop->HideAll(); }, 1001, "Move", false, "the stage is empty"},
        {"locked character",
         [shop] {
             // The model has to stand on the stage before it is greyed, since the grey is put on
             // what is shown.
             shop->ShowDinoUnlock(1003, "Move");
             shop->SetGrayScale();
         },
         1003, "Move", true, nullptr},
        {"grey where colour is expected", [] {}, 1003, "Move", false,
         "the stage shows 1003 Move grey, expected 1003 Move colour"},
        {"another animation (the same model keeps its grey)", [shop] { shop->ShowDinoUnlock(1003, "Die"); }, 1003,
         "Move", false, "the stage shows 1003 Die grey"},
        {"another character", [shop] { shop->ShowDinoUnlock(2005, "Idle"); }, 1005, "Idle", false,
         "the stage shows 2005 Idle colour"},
        {"a model where none is expected", [] {}, 0, "", false, "the stage shows 2005 Idle colour, expected none"},
        {"a hidden stage counts as empty",
         [shop] {
             // The model is still there but its parent is switched off, so the check has to go by
             // what is visible and not by whether a model exists.
             shop->ShowDinoUnlock(1002, "Move");
             shop->goContent->SetActive(false);
         },
         0, "", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.stage();
        const std::string failure = Dino::CheckStage(c.id, c.anim, c.grey);
        if (!c.failure) {
            EXPECT_EQ(failure, "");
        } else {
            // Matched as a part of the message, so a row may give only its beginning: "the stage
            // shows 1003 Die grey" leaves out what was expected.
            EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
        }
    }
    shop->HideAll();
}

} // namespace
} // namespace DinoTest
