// The two save generations: what each kind of damage leads to, what is kept aside, and that an
// unreadable save is never written over.

#include "game/data/DatabaseController.h"

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Settings.h"
#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>

namespace Dino {
namespace {
namespace fs = std::filesystem;
using Engine::FileTest::ReadRaw;
using Engine::FileTest::WriteRaw;

// A complete record holding 1234 gold. The damage cases are cut from or patched into this exact
// text, so its spelling matters as much as its values.
const std::string kGood =
    R"({"gold":1234.0,"removeAds":false,"kills":[{"level":1,"kill":10.0}],)"
    R"("skins":[{"id":1001,"percent":100.0,"bonusExp":1.0,"level":2,"isUse":false}],"totalKill":14.0,)"
    R"("rank":50,"country":"VN","isShowRate":false,"lastSignin":"","lastSignout":"","userTree":{"index":1,)"
    R"("gold":200.0,"time":300.0,"lastPlant":""}})";
// Holds only two fields and a different gold amount, so a loaded 700 shows that the older
// generation was used.
const std::string kOlder = R"({"gold":700.0,"rank":60})";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // Throwing here keeps a case from silently running on undamaged text after kGood is edited.
    if (at == std::string::npos) throw std::logic_error("no " + from);
    return text.replace(at, from.size(), to);
}

class SaveGenerationsTest : public DinoTest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Start-up itself can raise a toast, so the handler has to be in place before a test calls
        // StartStore().
        ZuSdk::FileHelper::SetNotifyHandler([this](std::string_view text) { toasts.emplace_back(text); });
    }
    fs::path Previous() const { return dataDir() / "user.dino.prev"; }
    std::vector<std::string> Damaged() const { return SaveGenerations("user.dino").DamagedCopies(); }
    std::vector<std::string> toasts;
};

// What lies in place of "user.dino"; Special ones are made by the case itself.
enum class Kind { Bytes, Folder, Fifo };
// The bytes matter only for Kind::Bytes; the folder and fifo entries leave them empty.
struct Damage {
    std::string name;
    Kind kind;
    std::string bytes;
};

std::vector<Damage> Damages() {
    std::vector<Damage> list;
    // The cuts go from a lone opening brace to a record that lacks only its closing one.
    for (size_t at : {size_t{1}, size_t{17}, kGood.size() / 2, kGood.size() - 1})
        list.push_back({"truncated at " + std::to_string(at), Kind::Bytes, kGood.substr(0, at)});
    // Turns the colon (0x3a) into 0x3b, a change of a single bit. The literal is split because a
    // hex escape takes in every hex digit that follows, so 1234 would become part of it.
    list.push_back({"flipped byte", Kind::Bytes,
                    Replace(kGood, "\"gold\":1234",
                            "\"gold\"\x3b"
                            "1234")});
    // These stay valid JSON, so only a type check on each field can catch them.
    const std::pair<const char*, const char*> wrongTypes[] = {
        {"\"gold\":1234.0", "\"gold\":\"1234\""},
        {"\"removeAds\":false", "\"removeAds\":0"},
        {"\"kills\":[{\"level\":1,\"kill\":10.0}]", "\"kills\":{}"},
        {"\"skins\":[", "\"skins\":[7,"},
        {"\"totalKill\":14.0", "\"totalKill\":[]"},
        {"\"rank\":50", "\"rank\":\"50\""},
        {"\"country\":\"VN\"", "\"country\":1"},
        {"\"isShowRate\":false", "\"isShowRate\":\"no\""},
        {"\"lastSignin\":\"\"", "\"lastSignin\":5"},
        {"\"lastSignout\":\"\"", "\"lastSignout\":{}"},
        {"\"userTree\":{\"index\":1,", "\"userTree\":{\"index\":true,"},
    };
    for (const auto& [from, to] : wrongTypes)
        list.push_back({std::string("wrong type: ") + to, Kind::Bytes, Replace(kGood, from, to)});
    // An empty file and a bare null hold no progress, so the test expects no copy to be kept and,
    // without an older generation, no toast.
    list.push_back({"empty", Kind::Bytes, ""});
    list.push_back({"null", Kind::Bytes, "null"});
    list.push_back({"folder", Kind::Folder, ""});
    list.push_back({"fifo", Kind::Fifo, ""});
    return list;
}

TEST_F(SaveGenerationsTest, EachDamageWithAndWithoutAnOlderGeneration) {
    for (const bool withPrevious : {true, false}) {
        for (const Damage& damage : Damages()) {
            SCOPED_TRACE(damage.name + (withPrevious ? ", older generation present" : ", no older generation"));
            // The cases share one data folder, so whatever the last one left, including a folder
            // or fifo in place of the save, has to go first.
            for (const auto& entry : fs::directory_iterator(dataDir())) fs::remove_all(entry.path());
            toasts.clear();
            WriteRaw(dataDir() / "other.dat", "not the game's");
            // Stored as 0 and read back at the end with a default of 1, so a lost setting would
            // show up.
            Engine::Settings::SetInt("GAME_SOUND_ON", 0);
            if (withPrevious) WriteRaw(Previous(), kOlder);
            const fs::path user = UserFile();
            switch (damage.kind) {
                case Kind::Bytes: WriteRaw(user, damage.bytes); break;
                case Kind::Folder:
                    fs::create_directory(user);
                    WriteRaw(user / "inside", "keep");
                    break;
                case Kind::Fifo: ASSERT_EQ(::mkfifo(user.c_str(), 0600), 0); break;
            }
            const bool special = damage.kind != Kind::Bytes;
            // This is also true for the folder and the fifo, whose bytes are empty. The toast
            // checks below therefore test special before it.
            const bool noProgress = damage.bytes.empty() || damage.bytes == "null";

            StartStore();
            // The older generation is loaded even when the newest cannot be read at all; the toast
            // text is what tells the cases apart.
            const double expectedGold = withPrevious ? 700 : 0;
            EXPECT_EQ(DatabaseController::_user->gold, expectedGold);
            std::vector<std::string> expectedToasts;
            if (special)
                expectedToasts = {DatabaseController::kUnreadableText};
            else if (withPrevious)
                expectedToasts = {DatabaseController::kRestoredText};
            else if (!noProgress)
                expectedToasts = {DatabaseController::kFreshAfterDamageText};
            EXPECT_EQ(toasts, expectedToasts);

            const std::vector<std::string> damaged = Damaged();
            if (special || noProgress) {
                EXPECT_TRUE(damaged.empty());
            } else {
                ASSERT_EQ(damaged.size(), 1u);
                // The copy must match the damaged file byte for byte, not a repaired form of it.
                EXPECT_EQ(ReadRaw(dataDir() / damaged[0]), damage.bytes);
            }

            // Makes the record due for saving; the frame and the stop then each get a chance to
            // write. For a folder or fifo neither may touch what lies there.
            DatabaseController::Instance()->UpdateGold(1);
            Frames(1);
            StopStore();
            if (special) {
                EXPECT_EQ(damage.kind == Kind::Fifo, fs::is_fifo(user));
                if (damage.kind == Kind::Folder) {
                    EXPECT_EQ(ReadRaw(user / "inside"), "keep");
                }
            } else {
                const UserDataReadResult saved = ReadUserData(ReadUserFile());
                ASSERT_EQ(saved.kind, UserDataReadResult::Kind::Record);
                EXPECT_EQ(saved.record.gold, expectedGold + 1);
            }
            // The older generation is only ever replaced by a record this run wrote.
            if (withPrevious && special) {
                EXPECT_EQ(ReadRaw(Previous()), kOlder);
            } else if (withPrevious) {
                const UserDataReadResult previous = ReadUserData(ReadRaw(Previous()));
                ASSERT_EQ(previous.kind, UserDataReadResult::Kind::Record);
                // With an older generation of 700, the frame saves 701 and the stop saves it
                // again, which moves the first 701 into the previous file. Finding 700 or the
                // damaged text there would mean a wrong rotation.
                EXPECT_EQ(previous.record.gold, expectedGold + 1);
            }
            EXPECT_EQ(ReadRaw(dataDir() / "other.dat"), "not the game's");
            EXPECT_EQ(Engine::Settings::GetInt("GAME_SOUND_ON", 1), 0);
        }
    }
}

TEST_F(SaveGenerationsTest, EachSaveKeepsTheRecordItReplaces) {
    StartStore()->UpdateGold(10);
    Frames(1);
    // Kept as raw text, because the next save must move this file aside unchanged, not write it
    // anew.
    const std::string first = ReadUserFile();
    DatabaseController::Instance()->UpdateGold(5);
    Frames(1);
    EXPECT_EQ(ReadRaw(Previous()), first);
    EXPECT_EQ(ReadUserData(ReadUserFile()).record.gold, 15);
    StopStore();

    // The stop wrote the same record once more, so the previous generation holds it too: a
    // damaged newest costs nothing.
    WriteUserFile(ReadUserFile().substr(0, 20));
    StartStore();
    // Both files held 15 before the newest was cut to 20 characters, so falling back loses
    // nothing.
    EXPECT_EQ(DatabaseController::_user->gold, 15);
}

TEST_F(SaveGenerationsTest, TwoDamagesInARowKeepBothCopies) {
    WriteRaw(Previous(), kOlder);
    // The two cuts differ in length, so the copies can be told apart by content.
    const std::string firstDamage = kGood.substr(0, 30), secondDamage = kGood.substr(0, 40);
    WriteUserFile(firstDamage);
    StartStore();
    StopStore(); // writes the restored record as the newest
    WriteUserFile(secondDamage);
    StartStore(); // same second of the pinned clock: the names must still differ
    EXPECT_EQ(DatabaseController::_user->gold, 700);

    const std::vector<std::string> damaged = Damaged();
    ASSERT_EQ(damaged.size(), 2u);
    EXPECT_EQ(damaged[0], "user.dino.damaged-20240315120000");
    // The name carries the clock time to the second, and a taken name gets a counter that starts
    // at 2.
    EXPECT_EQ(damaged[1], "user.dino.damaged-20240315120000-2");
    EXPECT_EQ(ReadRaw(dataDir() / damaged[0]), firstDamage);
    EXPECT_EQ(ReadRaw(dataDir() / damaged[1]), secondDamage);
}

TEST_F(SaveGenerationsTest, OnlyAFewDamagedCopiesAreKeptTheOldestGo) {
    for (int i = 0; i < 5; ++i) {
        // Moves the clock one minute per run, so the names sort by age. Of the five copies from
        // 12:00 to 12:04 the last three stay.
        Engine::WallClock::Pin(DinoTest::UtcMs(2024, 3, 15, 12, i));
        WriteUserFile("{broken " + std::to_string(i));
        StartStore();
        StopStore();
    }
    EXPECT_EQ(Damaged(),
              (std::vector<std::string>{"user.dino.damaged-20240315120200", "user.dino.damaged-20240315120300",
                                        "user.dino.damaged-20240315120400"}));
}

TEST_F(SaveGenerationsTest, AnUnreadableSaveIsNeverWrittenOverAndIsRetried) {
    // A fifo has no stored content to read or set aside, so the store must leave it alone and keep
    // its change in memory.
    ASSERT_EQ(::mkfifo(UserFile().c_str(), 0600), 0);
    DatabaseController* store = StartStore();
    store->UpdateGold(3);
    Frames(2);
    // A pause normally saves at once, so this tries a second route to a write besides the frames.
    runtime().SetPaused(true);
    runtime().SetPaused(false);
    EXPECT_TRUE(fs::is_fifo(UserFile()));
    EXPECT_TRUE(store->IsDirty()); // still due

    // Readable again: what it holds now is kept aside before the first write.
    fs::remove(UserFile());
    // Puts a complete record with 1234 gold where the fifo was, as if the real save had become
    // readable while the game ran.
    WriteUserFile(kGood);
    Frames(1);
    EXPECT_FALSE(store->IsDirty());
    ASSERT_EQ(Damaged().size(), 1u);
    EXPECT_EQ(ReadRaw(dataDir() / Damaged()[0]), kGood);
    // The record in memory wins with its 3 gold; the 1234 from disk is not merged in and survives
    // only in the copy.
    EXPECT_EQ(ReadUserData(ReadUserFile()).record.gold, 3);
}

TEST_F(SaveGenerationsTest, TenChangesInAFrameAreOneDurableWrite) {
    DatabaseController* store = StartStore();
    const uint64_t before = Engine::DurableWriteCount();
    // A change only marks the record as due, so ten of them cost nothing until the frame ends in
    // one write.
    for (int i = 0; i < 10; ++i) store->UpdateGold(1);
    EXPECT_EQ(Engine::DurableWriteCount(), before);
    Frames(1);
    EXPECT_EQ(Engine::DurableWriteCount(), before + 1);
    // Compares the whole text, so a field that is changed in memory but not saved would fail here.
    EXPECT_EQ(ReadUserFile(), Engine::ToJson(*DatabaseController::_user));
    Frames(3); // nothing changed: nothing written
    EXPECT_EQ(Engine::DurableWriteCount(), before + 1);
}

TEST_F(SaveGenerationsTest, PauseAndAnAdWriteAtOnce) {
    DatabaseController* store = StartStore();
    store->UpdateGold(4);
    // No frame runs between the change and the read, so the write must be finished when this call
    // returns. The pause below is held to the same rule.
    store->SaveIfDirty(); // what the app does before an ad is shown
    EXPECT_EQ(ReadUserData(ReadUserFile()).record.gold, 4);
    store->UpdateGold(1);
    runtime().SetPaused(true);
    EXPECT_EQ(ReadUserData(ReadUserFile()).record.gold, 5);
}

TEST_F(SaveGenerationsTest, ClearDataKeepsTheDataFolder) {
    StartStore()->UpdateGold(2);
    Frames(1);
    // A second save is needed for a previous generation to exist; with only one, the check that it
    // is gone would prove nothing.
    DatabaseController::Instance()->UpdateGold(2);
    Frames(1);
    WriteRaw(dataDir() / "dailyquest.dino", "q");
    WriteRaw(dataDir() / "user.dino.damaged-20200101000000", "{old");
    WriteRaw(dataDir() / "other.dat", "x");
    Engine::Settings::SetInt("GAME_SOUND_ON", 0);

    // Removes the game's own files and settings by name and leaves the folder and the unrelated
    // file in place.
    DatabaseController::Instance()->ClearData();
    EXPECT_TRUE(fs::is_directory(dataDir()));
    EXPECT_FALSE(fs::exists(UserFile()));
    EXPECT_FALSE(fs::exists(Previous()));
    EXPECT_FALSE(fs::exists(dataDir() / "dailyquest.dino"));
    EXPECT_TRUE(Damaged().empty());
    EXPECT_EQ(ReadRaw(dataDir() / "other.dat"), "x");
    EXPECT_FALSE(Engine::Settings::HasKey("GAME_SOUND_ON"));
}

// Kills at arbitrary points of saves: both generations are always complete records, the
// previous never newer than the newest, and the start-up never falls back to a fresh record.
TEST_F(SaveGenerationsTest, KilledMidSaveBothGenerationsStayRecords) {
    // The fixed seed repeats the same sequence of kill delays on each run, though where a kill
    // lands within a save still depends on timing.
    std::mt19937 rng(77);
    double lastGold = 0;
    for (int kill = 0; kill < 40; ++kill) {
        Engine::FileTest::KillWhileRewriting(
            [this](unsigned round) {
                // The store is started once per kill, in the first round; later rounds keep adding
                // gold to it, one save per frame.
                if (round == 0) StartStore();
                DatabaseController::Instance()->UpdateGold(1);
                Frames(1);
            },
            std::uniform_int_distribution<unsigned>(0, 4000)(rng));
        const UserDataReadResult newest = ReadUserData(ReadUserFile());
        ASSERT_EQ(newest.kind, UserDataReadResult::Kind::Record) << "kill " << kill;
        // The file may be missing after an early kill, before a second save has moved a record
        // there.
        if (fs::exists(Previous())) {
            const UserDataReadResult previous = ReadUserData(ReadRaw(Previous()));
            ASSERT_EQ(previous.kind, UserDataReadResult::Kind::Record) << "kill " << kill;
            // Gold only grows in this test, so it serves as the age of a record.
            EXPECT_LE(previous.record.gold, newest.record.gold);
        }
        toasts.clear();
        StartStore();
        // The message calls front(), which is fine on an empty list because it is evaluated only
        // when the check fails.
        EXPECT_TRUE(toasts.empty()) << "kill " << kill << ": " << toasts.front();
        // Each kill must leave at least one more gold than the last start-up saw, so a save lost
        // between two kills fails even if both files are readable.
        ASSERT_GE(DatabaseController::_user->gold, lastGold + 1) << "kill " << kill << " lost progress";
        lastGold = DatabaseController::_user->gold;
        StopStore();
    }
}

} // namespace
} // namespace Dino
