/*
 * Runs FileHelper against a real data folder and checks the outcome both through the helper and
 * straight from disk with ReadRaw, so a mistake shared by its reader and writer would still show.
 * The tests go from plain round trips to an emptied or deleted folder, then to writes that fail.
 * The notify handler is static and outlives a test, so the fixture clears it before the engine is
 * torn down.
 */
#include "framework/services/FileHelper.h"

#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"
#include "tests/platform/engine/test_atomic_file_support.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ZuSdk {
namespace {
namespace fs = std::filesystem;
using Engine::FileTest::ReadRaw;

class FileHelperTest : public EngineTest::EngineFixture {
protected:
    void TearDown() override {
        FileHelper::SetNotifyHandler({});
        EngineFixture::TearDown();
    }
};

TEST_F(FileHelperTest, ReadsWhatItWroteAndTellsMissingFromEmpty) {
    // A missing file gives nullopt while an empty one gives an empty string, so a caller can tell
    // the two apart.
    EXPECT_EQ(FileHelper::LoadTextFromFile("none.txt"), std::nullopt);
    EXPECT_FALSE(FileHelper::CheckFileExists("none.txt"));
    ASSERT_TRUE(FileHelper::WriteTextToFile("a.txt", "hello"));
    EXPECT_EQ(FileHelper::LoadTextFromFile("a.txt"), "hello");
    ASSERT_TRUE(FileHelper::WriteTextToFile("a.txt", ""));
    EXPECT_EQ(FileHelper::LoadTextFromFile("a.txt"), "");
    EXPECT_TRUE(FileHelper::CheckFileExists("a.txt"));
    EXPECT_EQ(fs::path(FileHelper::GetPath("a.txt")), dataDir() / "a.txt");
}

TEST_F(FileHelperTest, EmptyingKeepsTheFolderWritable) {
    ASSERT_TRUE(FileHelper::WriteTextToFile("a.txt", "1"));
    fs::create_directories(dataDir() / "sub" / "deeper");
    EXPECT_TRUE(FileHelper::EmptyDirection(dataDir()));
    EXPECT_TRUE(fs::is_directory(dataDir()));
    EXPECT_TRUE(fs::is_empty(dataDir()));
    EXPECT_TRUE(FileHelper::WriteTextToFile("b.txt", "2"));
    EXPECT_EQ(ReadRaw(dataDir() / "b.txt"), "2");
}

TEST_F(FileHelperTest, WritingRecreatesADeletedDataFolder) {
    EXPECT_TRUE(FileHelper::DeleteDirection(dataDir()));
    EXPECT_FALSE(fs::exists(dataDir()));
    EXPECT_TRUE(FileHelper::WriteTextToFile("c.txt", "3"));
    EXPECT_EQ(ReadRaw(dataDir() / "c.txt"), "3");
}

TEST_F(FileHelperTest, DiskFullKeepsTheOldFileAndShowsTheToast) {
    ASSERT_TRUE(FileHelper::WriteTextToFile("save.txt", "old"));
    // The callback reports through one string, the status word first and then each toast closed by
    // a semicolon. Comparing the whole string therefore proves the status and that exactly one
    // toast appeared.
    const std::string report = Engine::FileTest::RunInChild([] {
        std::string toasts;
        FileHelper::SetNotifyHandler([&](std::string_view text) { toasts += std::string(text) + ";"; });
        Engine::FileTest::LimitFileSize(16);
        // 1000 bytes cannot fit under the limit of 16, so the write has to fail after "old" is
        // already on disk.
        const Engine::WriteResult result = FileHelper::WriteTextToFile("save.txt", std::string(1000, 'x'));
        Engine::FileTest::LiftFileSizeLimit();
        return std::string(result.status == Engine::WriteStatus::DiskFull ? "full|" : "other|") + toasts;
    });
    EXPECT_EQ(report, "full|Disk full. Please check!;");
    EXPECT_EQ(ReadRaw(dataDir() / "save.txt"), "old");
    EXPECT_TRUE(Engine::FileTest::Temporaries(dataDir() / "save.txt").empty());
}

TEST_F(FileHelperTest, WithoutAToastManagerTheToastIsLogged) {
    Engine::LogCapture log;
    FileHelper::ShowErrorDiskFull("Write failed: DISK FULL (os)");
    EXPECT_TRUE(log.Contains("Disk full. Please check!"));
    // Without this the entry from the first call would still be found and the next check would
    // fail.
    log.Clear();
    FileHelper::ShowErrorDiskFull("permission denied");
    EXPECT_FALSE(log.Contains("Disk full"));
}

TEST_F(FileHelperTest, OtherWriteFailuresShowNoToast) {
    int toasts = 0;
    FileHelper::SetNotifyHandler([&](std::string_view) { ++toasts; });
    fs::create_directories(dataDir() / "taken");
    Engine::LogCapture log;
    // Only "taken" exists, so the write fails for want of "taken/x"; the helper recreates the data
    // folder itself but not folders below it.
    const Engine::WriteResult result = FileHelper::WriteTextToFile("taken/x/y.txt", "z"); // no such folder
    EXPECT_EQ(result.status, Engine::WriteStatus::Failed);
    EXPECT_EQ(toasts, 0);
    EXPECT_TRUE(log.Contains("previous file is kept"));
}

} // namespace
} // namespace ZuSdk
