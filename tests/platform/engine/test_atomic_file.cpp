/*
 * Checks that writing a file through the engine replaces it whole or leaves the old version
 * untouched, and that the related read, folder and cleanup calls report what they find. The tests
 * work in a fresh TempFolder and mostly compare results with ReadRaw and Listing, which do not go
 * through the code under test, so a leftover temporary or a damaged file shows up independently.
 * Cases that lower process limits or need a writer to be killed run in forked children. The last
 * test also starts a Runtime on the folder, and so has to clear the DataFolder override when it
 * ends.
 */
#include "platform/engine/AtomicFile.h"

#include "platform/engine/DataFolder.h"
#include "platform/engine/Runtime.h"
#include "tests/platform/engine/test_atomic_file_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {
namespace fs = std::filesystem;
using FileTest::ReadRaw;
using FileTest::TempFolder;

// Builds the text from the generic category, so a test can look for an errno's wording inside a
// result message, and a forked child can send an error back as text.
std::string OsError(int error) { return std::error_code(error, std::generic_category()).message(); }

// The same size and seed give the same bytes on each run, because the mt19937 sequence is fixed by
// the standard. The cast keeps the low 8 bits of each draw, so NULs and bytes above 127 occur too.
std::string Pattern(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

TEST(AtomicFile, EachWriteReplacesTheWholeFile) {
    TempFolder tmp;
    const fs::path file = tmp / "data.bin";
    // Sizes go up and back down, so a leftover tail of an earlier version would show.
    const std::vector<std::pair<const char*, std::string>> versions = {
        {"empty", ""},
        {"text", "hello\n"},
        {"binary with NULs", std::string("\0\xff\n\0\r", 5)},
        {"3 MiB", Pattern(3 << 20, 1)},
        {"shorter", "short"},
        {"empty again", ""},
    };
    // The versions share one path, so from the second round on each write has to replace an
    // existing file.
    for (const auto& [name, bytes] : versions) {
        SCOPED_TRACE(name);
        WriteResult result = WriteFileAtomic(file, bytes);
        ASSERT_TRUE(result) << result.message;
        EXPECT_EQ(result.status, WriteStatus::Ok);
        EXPECT_EQ(result.error, 0);
        // ReadRaw looks at the disk without ReadFile, so a mistake shared by the writer and
        // ReadFile cannot hide. For the empty versions it also proves that the file exists, since
        // a missing one would read as "<missing>".
        EXPECT_EQ(ReadRaw(file), bytes);
        EXPECT_EQ(ReadFile(file), bytes);
        // A temporary still lying beside the target would appear here as a second name.
        EXPECT_EQ(FileTest::Listing(tmp.Path()), std::vector<std::string>{"data.bin"});
    }
}

// A bare file name has an empty parent path, so the writer must still find the right folder for
// its temporary.
TEST(AtomicFile, WritesARelativePathIntoTheCurrentFolder) {
    TempFolder tmp;
    const fs::path previous = fs::current_path();
    fs::current_path(tmp.Path());
    WriteResult result = WriteFileAtomic("relative.txt", "here");
    // The current folder belongs to the whole process. It is restored before the checks and before
    // tmp deletes the folder, so later tests do not start in a folder that is gone.
    fs::current_path(previous);

    EXPECT_TRUE(result) << result.message;
    EXPECT_EQ(ReadRaw(tmp / "relative.txt"), "here");
}

TEST(AtomicFile, ReadFileTellsMissingFromEmpty) {
    TempFolder tmp;
    FileTest::WriteRaw(tmp / "empty", "");
    FileTest::WriteRaw(tmp / "file", "x");
    fs::create_directory(tmp / "folder");

    // An optional without a value never equals a string, not even an empty one, so this passes
    // only if ReadFile returned a value.
    EXPECT_EQ(ReadFile(tmp / "empty"), std::string());
    EXPECT_EQ(ReadFile(tmp / "missing"), std::nullopt);
    EXPECT_EQ(ReadFile(tmp / "folder"), std::nullopt);
    // Here a regular file stands where a folder is needed. The system reports ENOTDIR instead of
    // ENOENT, yet the answer is the same as for a missing file.
    EXPECT_EQ(ReadFile(tmp / "file" / "below"), std::nullopt);
}

TEST(AtomicFile, ReadStatusTellsAbsenceFromFailure) {
    TempFolder tmp;
    FileTest::WriteRaw(tmp / "file", "x");
    fs::create_directory(tmp / "folder");
    ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        fs::path path;
        ReadStatus status;
        std::string bytes;
    };
    const Case cases[] = {
        {"regular file", tmp / "file", ReadStatus::Ok, "x"},
        {"missing", tmp / "missing", ReadStatus::NotFound, ""},
        {"missing folder", tmp / "nowhere" / "file", ReadStatus::NotFound, ""},
        {"below a file", tmp / "file" / "below", ReadStatus::NotFound, ""},
        {"folder", tmp / "folder", ReadStatus::Unreadable, ""},
        {"fifo without a writer", tmp / "fifo", ReadStatus::Unreadable, ""}, // would block if opened plainly
        {"character device", "/dev/zero", ReadStatus::Unreadable, ""},       // would never end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult read = ReadFileStatus(c.path);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes, c.bytes);
        // Failures must name the path they concern, including the NotFound cases, so a caller can
        // log the message as it is.
        if (c.status != ReadStatus::Ok) {
            EXPECT_NE(read.message.find(c.path.string()), std::string::npos);
        }
    }
}

TEST(AtomicFile, ReadStatusReportsAPermissionFailureAsUnreadable) {
    // Root passes the permission check on reading, so the file would open and the expected EACCES
    // would not occur.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
    TempFolder tmp;
    FileTest::WriteRaw(tmp / "locked", "x");
    // TempFolder can still delete the locked file, because unlinking depends on the permissions of
    // the folder, not of the file.
    fs::permissions(tmp / "locked", fs::perms::none);
    EXPECT_EQ(ReadFileStatus(tmp / "locked").status, ReadStatus::Unreadable);
    EXPECT_EQ(ReadFileStatus(tmp / "locked").error, EACCES);
}

TEST(AtomicFile, FailedWriteReportsTheCauseAndLeavesNoTrace) {
    struct Case {
        const char* name;
        fs::path target; // relative to the test folder
        int error;
    };
    const Case cases[] = {
        {"folder missing", "missing/file", ENOENT},
        {"parent is a file", "regular/file", ENOTDIR},
        {"target is a folder", "folder", EISDIR},
        {"no file name", "folder/", EINVAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one failed write from changing the listing that the
        // next case compares.
        TempFolder tmp;
        FileTest::WriteRaw(tmp / "regular", "keep");
        fs::create_directory(tmp / "folder");
        FileTest::WriteRaw(tmp / "folder" / "inside", "keep too");
        // Joining keeps the trailing slash of "folder/", so that target has an empty file name,
        // which is the EINVAL case.
        const fs::path target = tmp / c.target;

        WriteResult result = WriteFileAtomic(target, "new bytes");

        EXPECT_FALSE(result);
        EXPECT_EQ(result.status, WriteStatus::Failed);
        EXPECT_EQ(result.error, c.error) << result.message;
        EXPECT_NE(result.message.find(target.string()), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(OsError(c.error)), std::string::npos) << result.message;
        // Neither the parent folder nor the folder used as a target may gain an entry, so both are
        // listed. Listing sorts its names, which is why the order here is fixed.
        EXPECT_EQ(FileTest::Listing(tmp.Path()), (std::vector<std::string>{"folder", "regular"}));
        EXPECT_EQ(FileTest::Listing(tmp / "folder"), std::vector<std::string>{"inside"});
        EXPECT_EQ(ReadRaw(tmp / "regular"), "keep");
    }
}

TEST(AtomicFile, DiskFullKeepsTheOldFileByteForByte) {
    const std::string oldBytes = Pattern(1000, 2);
    const std::string newBytes = Pattern(64 << 10, 3);
    // 0 fails the first write; the others fail after a short write, one of them a byte short.
    for (rlim_t limit : {rlim_t{0}, rlim_t{4096}, rlim_t{(64 << 10) - 1}}) {
        SCOPED_TRACE("file size limit " + std::to_string(limit));
        TempFolder tmp;
        const fs::path file = tmp / "save.dat";
        // The old version is written in the parent, before any limit applies, so even the limit of
        // 0 starts from a complete 1000-byte file.
        ASSERT_TRUE(WriteFileAtomic(file, oldBytes));

        // The size limit and the ignored signal apply to a whole process, so they are set in a
        // child that exits afterwards. A failed expectation in the child would not reach this
        // process either, so the child returns its result as text for the parent to compare.
        std::string report = FileTest::RunInChild([&] {
            FileTest::LimitFileSize(limit);
            WriteResult r = WriteFileAtomic(file, newBytes);
            return "status " + std::to_string(static_cast<int>(r.status)) + ", " + OsError(r.error) +
                   (r.message.find(file.string()) != std::string::npos ? ", names the file" : ", path not named");
        });

        // EFBIG from the size limit must be classed as DiskFull, while the message keeps the
        // wording of the real error.
        EXPECT_EQ(report, "status " + std::to_string(static_cast<int>(WriteStatus::DiskFull)) + ", " + OsError(EFBIG) +
                              ", names the file");
        EXPECT_EQ(ReadRaw(file), oldBytes);
        EXPECT_EQ(FileTest::Listing(tmp.Path()), std::vector<std::string>{"save.dat"});
    }
}

TEST(AtomicFile, KillDuringRewriteLeavesOneCompleteVersion) {
    TempFolder tmp;
    const fs::path file = tmp / "state.bin";
    // The two versions differ in length as well as content, so a cut-off file or a mix of both
    // matches neither.
    const std::string versions[2] = {Pattern(64 << 10, 4), Pattern(80 << 10, 5)};
    ASSERT_TRUE(WriteFileAtomic(file, versions[0]));

    // The fixed seed repeats the same delays on each run, although the exact point of the kill
    // still depends on scheduling.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<unsigned> delay(0, 5000);
    for (int round = 0; round < 100; ++round) {
        // Call 0 writes versions[1], call 1 writes versions[0], and so on, so consecutive calls
        // change the content. The delay of 0 to 5000 microseconds starts after the first call has
        // finished.
        FileTest::KillWhileRewriting([&](unsigned i) { WriteFileAtomic(file, versions[(i + 1) % 2]); }, delay(rng));

        std::string bytes = ReadRaw(file);
        // Compared with == inside ASSERT_TRUE so that a failure prints a size instead of tens of
        // kilobytes of binary data.
        ASSERT_TRUE(bytes == versions[0] || bytes == versions[1])
            << "round " << round << ": " << bytes.size() << " bytes that match neither version";
        // The kill can strand a temporary; loaders ignore them, so only the test tidies up.
        FileTest::RemoveTemporaries(file);
    }
}

TEST(AtomicFile, ConcurrentWritersLeaveOneCompleteVersion) {
    TempFolder tmp;
    const fs::path file = tmp / "shared.bin";
    constexpr int kThreads = 4;
    std::vector<std::string> versions;
    for (int t = 0; t < kThreads; ++t) versions.push_back(Pattern(16 << 10, 10 + t));

    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run. The captures
        // by reference stay valid because the threads are joined before those locals go away.
        writers.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                if (!WriteFileAtomic(file, versions[t])) ++failures;
            }
        });
    }
    for (std::thread& w : writers) w.join();

    EXPECT_EQ(failures, 0);
    // Which thread writes last is open, so any of the four versions is accepted, but it must be
    // complete.
    EXPECT_NE(std::find(versions.begin(), versions.end(), ReadRaw(file)), versions.end());
    EXPECT_EQ(FileTest::Listing(tmp.Path()), std::vector<std::string>{"shared.bin"});
}

TEST(AtomicFile, EnsureFolder) {
    struct Case {
        const char* name;
        fs::path target; // relative to the test folder
        bool ok;
    };
    const Case cases[] = {
        {"creates missing parents", "a/b/c", true},
        {"already there", "folder", true},
        {"is a regular file", "regular", false},
        {"below a regular file", "regular/sub", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        fs::create_directory(tmp / "folder");
        FileTest::WriteRaw(tmp / "regular", "keep");

        EXPECT_EQ(EnsureFolder(tmp / c.target), c.ok);
        // For a path below a regular file, is_directory answers false instead of throwing, because
        // the standard library treats ENOTDIR as not found.
        EXPECT_EQ(fs::is_directory(tmp / c.target), c.ok);
        EXPECT_EQ(ReadRaw(tmp / "regular"), "keep");
    }
}

TEST(AtomicFile, RemoveFolderContentsKeepsTheFolderAndLinkTargets) {
    TempFolder tmp;
    const fs::path folder = tmp / "cache";
    fs::create_directories(folder / "deep" / "deeper");
    FileTest::WriteRaw(folder / "a.txt", "a");
    FileTest::WriteRaw(folder / ".hidden", "h");
    FileTest::WriteRaw(folder / "deep" / "deeper" / "b.txt", "b");
    fs::create_directory(tmp / "outside");
    FileTest::WriteRaw(tmp / "outside" / "target.txt", "precious");
    // One link to a file and one to a folder lead out of the cache. A removal that followed the
    // folder link would delete target.txt.
    fs::create_symlink(tmp / "outside" / "target.txt", folder / "file-link");
    fs::create_directory_symlink(tmp / "outside", folder / "folder-link");

    EXPECT_TRUE(RemoveFolderContents(folder));

    EXPECT_TRUE(fs::is_directory(folder));
    // is_empty also counts hidden names and links, so .hidden and both links must be gone.
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(ReadRaw(tmp / "outside" / "target.txt"), "precious");
    EXPECT_TRUE(WriteFileAtomic(folder / "new.txt", "fresh"));
    EXPECT_EQ(ReadRaw(folder / "new.txt"), "fresh");
}

TEST(AtomicFile, RemoveFolderContentsOnSomethingElse) {
    TempFolder tmp;
    FileTest::WriteRaw(tmp / "regular", "keep");

    // A missing folder counts as success and is created along with its missing parent, so the
    // caller can use the folder after a true result.
    EXPECT_TRUE(RemoveFolderContents(tmp / "missing" / "sub"));
    EXPECT_TRUE(fs::is_directory(tmp / "missing" / "sub"));

    EXPECT_FALSE(RemoveFolderContents(tmp / "regular"));
    EXPECT_EQ(ReadRaw(tmp / "regular"), "keep");
}

TEST(AtomicFile, StaleTemporariesOfDeadWritersAreRemoved) {
    TempFolder tmp;
    // A pid that surely belongs to no process any more: a child that has exited and been reaped.
    const pid_t dead = ::fork();
    // _exit skips destructors, so the child does not delete the parent's temporary folder. The
    // parent must still reap it, since an unreaped child keeps its pid.
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    const std::string deadPid = std::to_string(dead), livePid = std::to_string(::getpid());
    // The names follow the form target, ".tmp.", pid, dot, number. Only a regular file in this
    // form whose pid has no process may be removed.
    const std::vector<std::string> files = {
        "user.dino.tmp." + deadPid + ".3",      // a writer killed mid-write: removed
        "user.dino.prev.tmp." + deadPid + ".0", // the same for a previous generation
        "settings.json.tmp." + livePid + ".1",  // this process is still writing it
        "settings.json.tmp.1.0",                // pid 1 is alive
        "notes.tmp.12x.1",                      // not the writer's name form
        "user.dino",                            // the real file
    };
    for (const std::string& f : files) FileTest::WriteRaw(tmp / f, "x");
    fs::create_directory(tmp / ("folder.tmp." + deadPid + ".2")); // not a file: left alone

    std::vector<std::string> removed = RemoveStaleTemporaries(tmp.Path());
    // Directory iteration has no defined order, so the result is sorted before it is compared.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed,
              (std::vector<std::string>{"user.dino.prev.tmp." + deadPid + ".0", "user.dino.tmp." + deadPid + ".3"}));
    std::vector<std::string> left = FileTest::Listing(tmp.Path());
    std::vector<std::string> expected = {"folder.tmp." + deadPid + ".2", "notes.tmp.12x.1", "settings.json.tmp.1.0",
                                         "settings.json.tmp." + livePid + ".1", "user.dino"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);

    // The runtime clears its data folder so when it starts.
    FileTest::WriteRaw(tmp / ("user.dino.tmp." + deadPid + ".9"), "x");
    {
        RuntimeConfig config;
        config.dataDir = tmp.Path();
        // Constructing the runtime is enough to clear the folder, as no frame runs before the
        // check.
        Runtime runtime(config);
        EXPECT_FALSE(fs::exists(tmp / ("user.dino.tmp." + deadPid + ".9")));
    }
    // The override outlives the runtime object, so it is cleared before tmp is deleted and later
    // tests do not inherit this path.
    DataFolder::SetOverride({});
}

} // namespace
} // namespace Engine
