/*
 * Checks which folder DataFolder picks for the game's files, that asking for a path creates the
 * folder, and what is logged when a choice fails. An override comes first, then SDL's folder, then
 * a fallback below HOME. The environment variables and the override are redirected into a
 * TempFolder, so the real home stays untouched.
 */
#include "platform/engine/DataFolder.h"

#include "platform/engine/Log.h"
#include "tests/platform/engine/test_atomic_file_support.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {
namespace fs = std::filesystem;
using EngineTest::ScopedEnv;
using FileTest::TempFolder;

class DataFolderTest : public ::testing::Test {
protected:
    // The override is static state shared by the tests. TearDown runs even after a failed ASSERT,
    // so the next test starts without it.
    void TearDown() override { DataFolder::SetOverride({}); }
};

TEST_F(DataFolderTest, ChoosesAndCreatesTheFolder) {
    struct Case {
        const char* name;
        const char* override;    // relative to the test folder; nullptr for none
        const char* xdgDataHome; // relative to the test folder
        const char* expected;    // relative to the test folder
        bool created;
        const char* logged; // fragment of the expected log line, or nullptr for silence
    };
    const Case cases[] = {
        {"override wins", "custom/data", "xdg", "custom/data", true, nullptr},
        {"SDL's per-user folder", nullptr, "xdg", "xdg/ZuGames/Dino", true, nullptr},
        // SDL fails when it cannot create its folder (here: below a regular file).
        {"SDL fails: home fallback", nullptr, "regular/xdg", "home/.local/share/ZuGames/Dino", true,
         "SDL could not provide"},
        {"override cannot be created", "regular/data", "xdg", "regular/data", false,
         "Could not create the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        FileTest::WriteRaw(tmp / "regular", "");
        ScopedEnv xdg("XDG_DATA_HOME", (tmp / c.xdgDataHome).string());
        ScopedEnv home("HOME", (tmp / "home").string());
        DataFolder::SetOverride(c.override ? tmp / c.override : fs::path());
        const fs::path expected = tmp / c.expected;
        // Capture starts once the setup is complete, so the log holds only what the lookups below
        // write.
        LogCapture log;

        // The chosen path is returned even if it could not be created, as in the last case, where
        // created is false.
        EXPECT_EQ(DataFolder::Path(), expected);
        EXPECT_EQ(DataFolder::File("settings.json"), expected / "settings.json");
        EXPECT_EQ(fs::is_directory(expected), c.created);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
            EXPECT_TRUE(log.Contains(expected.string())) << log.Text();
        } else {
            EXPECT_EQ(log.Text(), "");
        }
    }
}

TEST_F(DataFolderTest, RecreatesTheFolderIfItVanishes) {
    TempFolder tmp;
    DataFolder::SetOverride(tmp / "data");
    ASSERT_TRUE(fs::is_directory(DataFolder::Path()));
    fs::remove_all(tmp / "data");

    // File() brings back the folder only. It does not create "x", so the check is on the parent.
    EXPECT_TRUE(fs::is_directory(DataFolder::File("x").parent_path()));
}

} // namespace
} // namespace Engine
