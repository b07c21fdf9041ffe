// The save file against crashes, full disks and damaged contents.

#include "game/data/DatabaseController.h"

#include "platform/engine/Log.h"
#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace Dino {
namespace {
namespace fs = std::filesystem;
using Engine::FileTest::ReadRaw;

class SaveRobustness : public DinoTest::DataFixture {};

// A child saves in a loop and is killed at a random moment; every time, the next start-up
// finds the last complete record (gold never goes back, nothing is wiped).
TEST_F(SaveRobustness, KilledMidSaveKeepsTheOldOrTheNewRecord) {
    // The fixed seed makes the sequence of draws repeatable; the moment a kill lands in the
    // child's work can still vary.
    std::mt19937 rng(1234);
    double lastGold = 0;
    int advanced = 0;
    for (int kill = 0; kill < 200; ++kill) {
        Engine::FileTest::KillWhileRewriting(
            [this](unsigned round) {
                // The store is started in round 0 alone, so later rounds go on changing the same
                // in-memory record.
                if (round == 0) {
                    StartStore();
                    // Enough content that a torn write would be visible.
                    if (DatabaseController::_user->kills.empty())
                        for (int level = 1; level <= 40; ++level)
                            DatabaseController::_user->kills.push_back({level, 1.0 * level});
                }
                // Gold works as a round counter: each round adds one and then runs a frame, so the
                // value found after a kill tells how far the saves got.
                DatabaseController::Instance()->UpdateGold(1);
                Frames(1);
            },
            std::uniform_int_distribution<unsigned>(0, 6000)(rng));

        DatabaseController* store = StartStore();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(SaveGenerations("user.dino").DamagedCopies().empty()) << "kill " << kill << " left a damaged file";
        const double gold = DatabaseController::_user->gold;
        // At least one new save must have survived each kill. With lastGold at 7, the child's
        // first round makes 8; a kill while 9 is being written may leave 8 or 9, but finding 7
        // fails.
        ASSERT_GE(gold, lastGold + 1) << "kill " << kill << ": the start-up lost saved progress";
        // The comparison adds 0 or 1. With lastGold at 7, a loaded 8 counts nothing and a loaded 9
        // counts one kill that came after a second save.
        advanced += gold > lastGold + 1;
        lastGold = gold;
        // The parent's store has to be gone before the next child opens its own on the same file.
        StopStore();
    }
    EXPECT_GT(advanced, 0); // some kills landed after several saves, not only after the first
}

TEST_F(SaveRobustness, FullDiskKeepsTheOldFileShowsTheToastAndRetries) {
    StartStore()->UpdateGold(100);
    Frames(1);
    const std::string before = ReadUserFile();
    // The child packs its findings into one string, and the comparison happens in the parent.
    const std::string report = Engine::FileTest::RunInChild([this, before] {
        std::string toasts;
        // Each toast ends in a semicolon, so a repeated message would change the report: the
        // expected text allows exactly one.
        ZuSdk::FileHelper::SetNotifyHandler([&](std::string_view text) { toasts += std::string(text) + ";"; });
        // The 64 spare bytes hold two kill entries at most, since the shortest takes 22 characters
        // plus a comma. The 200 entries below cannot fit.
        Engine::FileTest::LimitFileSize(before.size() + 64);
        std::map<int, double> kills;
        for (int level = 1; level <= 200; ++level) kills[level] = level;
        DatabaseController::Instance()->UpdateKill(200, kills); // the record outgrows the room left
        Frames(1);
        // Read while the limit still holds, to see what the failed save left behind.
        const std::string during = ReadUserFile();
        Engine::FileTest::LiftFileSizeLimit();
        // The 200 kills stayed in memory when their save failed, so this one save must carry them
        // together with the gold, 100 + 1 = 101.
        DatabaseController::Instance()->UpdateGold(1); // room again: the next save writes everything
        Frames(1);
        const UserDataReadResult after = ReadUserData(ReadUserFile());
        return toasts + "|" + (during == before ? "old kept" : "old lost") + "|" +
               std::to_string(after.record.kills.size()) + " kills, gold " + std::to_string(int(after.record.gold));
    });
    EXPECT_EQ(report, "Disk full. Please check!;|old kept|200 kills, gold 101");
}

TEST_F(SaveRobustness, WithoutAToastManagerAFullDiskIsLogged) {
    StartStore()->UpdateGold(100);
    Frames(1);
    const std::string report = Engine::FileTest::RunInChild([this] {
        Engine::LogCapture log;
        // The limit equals the present file size, so the 500-character country set next makes the
        // record too long to write.
        Engine::FileTest::LimitFileSize(ReadUserFile().size());
        // The field is changed directly on the record, which is why SaveUser is called explicitly
        // afterwards.
        DatabaseController::_user->country = std::string(500, 'x');
        DatabaseController::Instance()->SaveUser();
        Engine::FileTest::LiftFileSizeLimit();
        return std::string(log.Contains("Disk full. Please check!") ? "logged" : "silent");
    });
    EXPECT_EQ(report, "logged");
}

// Truncated, mutated and random texts as "user.dino": the start-up never crashes, keeps a
// valid record, keeps aside (under a new name) only what is not a record, and the offline and
// tree checks work on whatever was loaded.
TEST_F(SaveRobustness, DamagedFilesAtStartUp) {
    const std::string good =
        R"({"gold":1234.0,"removeAds":false,"kills":[{"level":1,"kill":10.0},{"level":2,"kill":4.0}],)"
        R"("skins":[{"id":1001,"percent":100.0,"bonusExp":1.0,"level":2,"isUse":false}],"totalKill":14.0,)"
        R"("rank":50,"country":"VN","isShowRate":false,"lastSignin":"20240314100000",)"
        R"("lastSignout":"20240314100000","userTree":{"index":1,"gold":200.0,"time":300.0,)"
        R"("lastPlant":"20240314090000"}})";
    std::vector<std::string> inputs;
    // Prefixes in steps of three bytes, starting with the empty text; the complete record is never
    // among them.
    for (size_t n = 0; n < good.size(); n += 3) inputs.push_back(good.substr(0, n));
    std::mt19937 rng(99);
    for (int i = 0; i < 150; ++i) {
        std::string s = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // At most four characters are erased from a text of several hundred, so the size used
            // as divisor cannot reach zero.
            const size_t at = rng() % s.size();
            switch (rng() % 3) {
                case 0: s[at] = static_cast<char>(rng()); break;
                case 1: s.erase(at, 1); break;
                // The literal has 15 characters, so index 15 picks its terminating zero: a NUL
                // byte is among the insertions too.
                default: s.insert(at, 1, "\"{}[],:0-9en\\\x01\xff"[rng() % 16]); break;
            }
        }
        inputs.push_back(s);
    }
    for (int i = 0; i < 40; ++i) {
        std::string s(rng() % 200, '\0');
        for (char& c : s) c = static_cast<char>(rng());
        inputs.push_back(s);
    }
    for (const char* crafted : {"null", "{}", "[]", "\"text\"", "{\"gold\":-5}", "{\"gold\":\"NaN\"}",
                                "{\"lastSignout\":\"99999999999999\",\"userTree\":{\"lastPlant\":\"20240230000000\"}}",
                                "{\"userTree\":{\"lastPlant\":17}}", "{\"skins\":[{\"id\":1001,\"percent\":1e308}]}",
                                "{\"kills\":null,\"skins\":null,\"userTree\":null,\"country\":null}"})
        inputs.emplace_back(crafted);

    Engine::Log::SetLevel(Engine::LogLevel::Error); // thousands of expected warnings
    for (size_t i = 0; i < inputs.size(); ++i) {
        const std::string& text = inputs[i];
        SCOPED_TRACE("input " + std::to_string(i));
        // Copies left by the previous input go first, so the count checked below belongs to this
        // input alone.
        for (const std::string& name : SaveGenerations("user.dino").DamagedCopies()) fs::remove(dataDir() / name);
        fs::remove(dataDir() / "user.dino.prev"); // each input alone, with no older generation to fall back to
        WriteUserFile(text);
        UserDataReadResult expected = ReadUserData(text);
        if (expected.kind == UserDataReadResult::Kind::Record) SanitizeUserData(expected.record); // as the store does

        DatabaseController* store = StartStore();
        ASSERT_NE(DatabaseController::_user, nullptr);
        // An empty file is expected to leave no damaged copy, whatever kind the reader gives it.
        const bool invalid = !text.empty() && expected.kind == UserDataReadResult::Kind::Invalid;
        const std::vector<std::string> damaged = SaveGenerations("user.dino").DamagedCopies();
        EXPECT_EQ(damaged.size(), invalid ? 1u : 0u);
        if (invalid && !damaged.empty()) {
            EXPECT_EQ(ReadRaw(dataDir() / damaged[0]), text);
        }
        // Anything that is not a record must start at gold 0. So must {"gold":-5}, a record whose
        // negative amount is set to 0 by the sanitizing above.
        const double expectedGold = expected.kind == UserDataReadResult::Kind::Record ? expected.record.gold : 0;
        // NaN is unequal even to itself, so an equality check on it could not pass.
        if (!std::isnan(expectedGold)) {
            EXPECT_EQ(DatabaseController::_user->gold, expectedGold);
        }
        // Time offline must be finite and not negative; for the plant time just finiteness is
        // required, since its sign is left open.
        const double offline = store->GetOfflineSeconds();
        const double plant = store->GetPlantSeconds();
        EXPECT_TRUE(std::isfinite(offline) && offline >= 0);
        EXPECT_TRUE(std::isfinite(plant));
        store->TreeGoldCollect();
        StopStore();
        // Whatever the input was, the file must hold a readable record once the store has stopped.
        EXPECT_EQ(ReadUserData(ReadUserFile()).kind, UserDataReadResult::Kind::Record);
    }
    // The level is set through a static call and would outlast this test.
    Engine::Log::SetLevel(Engine::LogLevel::Debug);
}

} // namespace
} // namespace Dino
