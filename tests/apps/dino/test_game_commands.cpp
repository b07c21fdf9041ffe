// The round's driver commands refuse bad lines before anything runs, naming what is wrong.

#include "apps/dino/automation/Command.h"
#include "apps/dino/automation/GameCommands.h"
#include "apps/dino/automation/LayerCommands.h"
#include "apps/dino/automation/Script.h"
#include "apps/dino/automation/StateDump.h"

#include <gtest/gtest.h>

namespace Dino {
namespace {

// Only building is tested; no command runs, so neither a round nor a layer has to exist.
TEST(GameCommandsTest, BadLinesFailWhenBuiltGoodOnesBuild) {
    CommandRegistry registry;
    StateDump dump;
    // Both sets go into one registry, since the cases mix game lines with the expect forms for
    // fields and toasts.
    AddLayerCommands(registry, dump);
    AddGameCommands(registry, dump);
    struct Case {
        std::vector<std::string> words;
        const char* error; // part of the message; nullptr: builds
    };
    // LEVEL starts at 1 and N at 0, so "kills 1 0" builds while "eat 0 2" does not.
    const std::vector<Case> cases = {
        {{"game", "eat", "3", "2"}, nullptr},
        {{"game", "kills", "1", "0"}, nullptr},
        {{"game", "die"}, nullptr},
        {{"game", "eat", "0", "2"}, "LEVEL must be a whole number from 1"},
        {{"game", "eat", "x", "2"}, "LEVEL must be a whole number from 1"},
        {{"game", "kills", "2", "-1"}, "N one from 0"},
        {{"game", "kills", "2", "1.5"}, "N one from 0"},
        {{"game", "fly"}, "expected: game eat LEVEL N"},
        {{"game"}, "expected: game eat LEVEL N"},
        {{"expect", "field", "LLuckySpin", "spinIndex", "5"}, nullptr},
        {{"expect", "field", "LLuckySpin", "spinIndex"}, "expected: expect field LAYER[/PATH] F[.G] VALUE"},
        {{"expect", "toast", "CHECK INTERNET. PLEASE TRY AGAIN"}, nullptr},
        {{"expect", "toast"}, "expected: expect toast"},
    };
    for (const Case& c : cases) {
        // The line is put together by hand, already split, so the toast message with its spaces
        // stays one word. The joined text names the case in a failure.
        ScriptLine line;
        line.number = 1;
        line.words = c.words;
        for (const std::string& w : c.words) line.text += w + " ";
        SCOPED_TRACE(line.text);
        std::string error;
        const std::unique_ptr<Command> command = registry.Build(line, error);
        if (!c.error) {
            EXPECT_NE(command, nullptr) << error;
            continue;
        }
        EXPECT_EQ(command, nullptr);
        // Looks for a part of the message, so its wording around that part may change freely.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
} // namespace Dino
