/*
 * Exercises the save store through real files in a temporary folder, under a pinned clock.
 * Starting a store loads user.dino into a static record; the store's methods then change that
 * record, and most of them leave the write to the end of the frame, while pausing, quitting and
 * saving directly write at once. Tests therefore run a frame before they read the file. Since the
 * record and the file outlive a single step, tests that loop over cases stop the store between
 * them.
 */
#include "game/data/DatabaseController.h"

#include "framework/services/ZuLocalTime.h"
#include "game/data/GameEvents.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Settings.h"
#include "platform/tween/EventChannel.h"
#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace Dino {
namespace {
namespace fs = std::filesystem;
using DinoTest::UtcMs;
using Engine::FileTest::ReadRaw;

class StoreTest : public DinoTest::DataFixture {
protected:
    void TearDown() override {
        // Listeners may hold references to locals of a test that has already returned. They are
        // removed first, because tearing down the runtime also destroys the store, which could
        // still send events.
        Engine::EventChannel::Clear();
        DataFixture::TearDown();
    }
    // Valid just while a store is started: the record is null before Start and is dropped when the
    // store goes.
    UserData& user() { return *DatabaseController::_user; }
};

TEST_F(StoreTest, FirstStartIsAFreshPlayerAtTheBottomOfTheRanking) {
    StartStore();
    ASSERT_NE(DatabaseController::_user, nullptr);
    EXPECT_EQ(user().gold, 0);
    EXPECT_EQ(user().country, "VN"); // the device's country, not the default "US"
    ASSERT_GE(DatabaseController::_rank->datas.size(), 100u);
    // Ranks count from 1, so the size of the table is its last place.
    EXPECT_EQ(user().rank, static_cast<int>(DatabaseController::_rank->datas.size()));
    EXPECT_EQ(TextOf(user().userTree.lastPlant), "");
    EXPECT_FALSE(fs::exists(UserFile())); // the start-up itself saves nothing
    EXPECT_EQ(DatabaseController::Instance(), store_.Get());
}

TEST_F(StoreTest, SavedRecordHasTheKeysInDeclaredOrder) {
    StartStore()->SaveUser();
    const std::string text = ReadUserFile();
    // Zero works as the start because the text opens with a brace, which puts the first key at 1
    // or later. find gives the first match, so the second "gold" inside userTree does not disturb
    // the order.
    size_t last = 0;
    for (const char* key : {"\"gold\"", "\"removeAds\"", "\"kills\"", "\"skins\"", "\"totalKill\"", "\"rank\"",
                            "\"country\"", "\"isShowRate\"", "\"lastSignin\"", "\"lastSignout\"", "\"userTree\""}) {
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Whole doubles keep their ".0", and a tree that was not planted has an empty time, not null.
    EXPECT_NE(text.find(R"("userTree":{"index":0,"gold":0.0,"time":0.0,"lastPlant":""})"), std::string::npos);
}

TEST_F(StoreTest, GoldNeverGoesNegativeAndAnnouncesTheTotal) {
    auto* store = StartStore();
    std::vector<double> heard;
    // The event carries the new total, not the change: after 30 and then -50 the listener hears 30
    // and 0.
    Engine::EventChannel::AddListener(static_cast<int>(GameEvent::GoldChanged),
                                      [&](const Engine::Event& e) { heard.push_back(*e.Get<double>()); });
    store->UpdateGold(30);
    store->UpdateGold(-50);
    EXPECT_EQ(user().gold, 0);
    EXPECT_EQ(heard, (std::vector<double>{30, 0}));
    Frames(1); // written at the end of the frame
    // gold is the first key, so the opening brace can be part of the searched text.
    EXPECT_NE(ReadUserFile().find(R"({"gold":0.0,)"), std::string::npos);
}

TEST_F(StoreTest, KillsAddUpPerLevel) {
    auto* store = StartStore();
    // The first argument goes to the total, 5 + 4 = 9, and the pairs are level and kills. Level 2
    // appears in both calls and adds up to 2 + 1 = 3 in one entry, which leaves three entries: 1,
    // 2 and 7.
    store->UpdateKill(5, {{1, 3}, {2, 2}});
    store->UpdateKill(4, {{2, 1}, {7, 3}});
    EXPECT_EQ(user().totalKill, 9);
    ASSERT_EQ(user().kills.size(), 3u);
    EXPECT_EQ(store->GetUserKillByLevel(2)->kill, 3);
    EXPECT_EQ(store->GetUserKillByLevel(7)->kill, 3);
    // A level without kills has no entry, so the lookup gives null and callers must check for it.
    EXPECT_EQ(store->GetUserKillByLevel(4), nullptr);
    EXPECT_EQ(user().UserKillLvMax(), 7);
}

TEST_F(StoreTest, UnlockProgress) {
    auto* store = StartStore();
    const auto data = Engine::Resources::Load<GamePlayData>("Data/GamePlayData");
    const DataCharactor* row = data->GetCharactorDataById(1003);
    ASSERT_NE(row, nullptr);

    // 60 percent leaves the character locked at level 0. The second 60 would make 120, is held at
    // 100, and unlocks level 1 with the base bonus.
    store->UpdateSkin(1003, 60);
    EXPECT_EQ(user().GetUserSkinById(1003)->percent, 60);
    EXPECT_EQ(user().GetUserSkinById(1003)->level, 0);
    store->UpdateSkin(1003, 60);
    const UserSkin* skin = user().GetUserSkinById(1003);
    EXPECT_EQ(skin->percent, 100); // capped: the entry existed
    EXPECT_EQ(skin->level, 1);
    // The bonus comes from the character's row in the game data, so this follows the authored
    // numbers when they change.
    EXPECT_EQ(skin->bonusExp, row->bonusExpBase);

    // Already unlocked: no change and no save.
    Frames(1);
    // The frame before this has written the pending save, so a later difference could come just
    // from the call under test.
    const std::string saved = ReadUserFile();
    user().gold = 999; // a change only a save would reveal
    store->UpdateSkin(1003, 60);
    Frames(1);
    EXPECT_EQ(ReadUserFile(), saved);
    EXPECT_EQ(user().GetUserSkinById(1003)->percent, 100);

    store->UpdateSkin(2005, 150); // a new entry is not capped
    EXPECT_EQ(user().GetUserSkinById(2005)->percent, 150);
    EXPECT_EQ(user().GetUserSkinById(2005)->level, 1);
}

TEST_F(StoreTest, UpgradeLevelOnlyForOwnedCharacters) {
    auto* store = StartStore();
    const DataCharactor* row = Engine::Resources::Load<GamePlayData>("Data/GamePlayData")->GetCharactorDataById(2002);
    // Without an entry the call does nothing; it must not create the character.
    store->UpdateLevel(2002, 4);
    EXPECT_EQ(user().GetUserSkinById(2002), nullptr);
    store->UpdateSkin(2002, 100);
    store->UpdateLevel(2002, 4);
    EXPECT_EQ(user().GetUserSkinById(2002)->level, 4);
    // Level 1 has the base bonus alone, and each further level adds one step, so level 4 adds
    // three.
    EXPECT_EQ(user().GetUserSkinById(2002)->bonusExp, row->bonusExpBase + row->kBonusExp * 3);

    Engine::LogCapture log;
    store->UpdateSkin(4242, 100); // no character row: level set, bonus untouched
    EXPECT_EQ(user().GetUserSkinById(4242)->level, 1);
    EXPECT_EQ(user().GetUserSkinById(4242)->bonusExp, 0);
    EXPECT_TRUE(log.Contains("4242 has no row"));
}

TEST_F(StoreTest, OfflineSeconds) {
    auto* store = StartStore();
    // With no sign-out time there is nothing to measure, so the answer is 0, yet asking still
    // stamps the sign-in time.
    EXPECT_EQ(store->GetOfflineSeconds(), 0);
    EXPECT_EQ(user().lastSignin, "20240315120000");
    // No frame is run before the file is read: a pause has to write at once, as the app may not
    // get another frame.
    store->OnApplicationPause(true);
    EXPECT_EQ(user().lastSignout, "20240315120000");
    EXPECT_NE(ReadUserFile().find(R"("lastSignout":"20240315120000")"), std::string::npos);
    Engine::WallClock::Advance(7200.5);
    // The sign-out was on a whole second, so the half second survives in the difference. The
    // stored sign-in time has whole seconds and reads 14:00:00.
    EXPECT_DOUBLE_EQ(store->GetOfflineSeconds(), 7200.5);
    EXPECT_EQ(user().lastSignin, "20240315140000");
}

TEST_F(StoreTest, TreeTimesAcrossDays) {
    // A tree is planted at one time and asked about at another. -1 in seconds means that there is
    // no tree, and it also selects which checks the loop makes.
    struct Case {
        const char* name;
        int64_t plantedAt;
        double gold, time;
        int64_t askedAt;
        double seconds; // GetPlantSeconds
        const char* plantAfter;
        int indexAfterCollect;
    };
    const int64_t noon = UtcMs(2024, 3, 15, 12);
    // The result is the growing time less the time passed: 600 - 60 = 540, or 600 - 900 = -300
    // once ripe. Planted at 23:50 and asked at noon, 43800 s have passed, so a 60 s tree gives
    // -43740. A harvest on the planting day raises the index from 2 to 3; one on a later day sets
    // it to 0. Days are compared with their year, as the last row shows.
    const Case cases[] = {
        {"growing", noon, 100, 600, noon + 60'000, 540, "20240315120000", 3},
        {"ripe today", noon, 100, 600, noon + 900'000, -300, "20240315120000", 3},
        // A clock put back (a time zone further west) never makes the wait longer than the
        // growing time.
        {"clock put back an hour", noon, 100, 600, noon - 3'600'000, 600, "20240315120000", 3},
        {"ripe from yesterday", UtcMs(2024, 3, 14, 23, 50), 100, 60, noon, -(12 * 3600.0 + 600) + 60, "20240314235000",
         0},
        {"planted just before midnight, still growing", UtcMs(2024, 3, 14, 23, 59, 30), 100, 600,
         UtcMs(2024, 3, 15, 0, 0, 30), 540, "20240314235930", 0},
        {"yesterday, collected (no gold): a new day", UtcMs(2024, 3, 14, 10), 0, 60, noon, -1, "", 0},
        {"new year", UtcMs(2023, 12, 31, 22), 0, 60, UtcMs(2024, 1, 1, 1), -1, "", 0},
        {"same day and month last year", UtcMs(2023, 3, 15, 12), 0, 60, noon, -1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* store = StartStore();
        // Starting at 2 keeps both outcomes visible, since neither 3 nor 0 can be left over from
        // the setup.
        user().userTree.index = 2;
        Engine::WallClock::Pin(c.plantedAt);
        store->TreeGoldPlant(c.gold, c.time);
        Engine::WallClock::Pin(c.askedAt);
        // Asked before the stored time is checked, because this call is what clears a collected
        // tree from another day.
        EXPECT_DOUBLE_EQ(store->GetPlantSeconds(), c.seconds);
        EXPECT_EQ(TextOf(user().userTree.lastPlant), c.plantAfter);
        if (c.seconds != -1) {
            store->TreeGoldCollect();
            EXPECT_EQ(user().userTree.index, c.indexAfterCollect);
            EXPECT_EQ(user().userTree.gold, 0);
            EXPECT_EQ(user().userTree.time, 0);
            EXPECT_EQ(TextOf(user().userTree.lastPlant), c.plantAfter); // kept
        } else {
            EXPECT_EQ(user().userTree.index, 0);
            Frames(1);
            EXPECT_NE(ReadUserFile().find(R"("index":0,)"), std::string::npos); // the reset was saved
        }
        // Stopping writes the record once more, so the file is removed after it. In the other
        // order the next case would load this tree.
        StopStore();
        std::filesystem::remove(UserFile());
    }
}

TEST_F(StoreTest, TwoHarvestsTodayAndANewPlantAfterYesterdaysTree) {
    auto* store = StartStore();
    const int64_t noon = UtcMs(2024, 3, 15, 12);
    // Each tree takes 10 s and is asked about after 20, so it is ripe both times, and two harvests
    // on one day bring the index to 2.
    for (int i = 0; i < 2; ++i) {
        store->TreeGoldPlant(100, 10);
        Engine::WallClock::Advance(20);
        ASSERT_LE(store->GetPlantSeconds(), 0);
        store->TreeGoldCollect();
    }
    EXPECT_EQ(user().userTree.index, 2);

    // 86400'000 ms is one day: the tree is planted yesterday and asked about today.
    Engine::WallClock::Pin(noon - 86400'000);
    store->TreeGoldPlant(100, 10);
    Engine::WallClock::Pin(noon);
    EXPECT_LE(store->GetPlantSeconds(), 0); // yesterday's ripe tree can still be collected
    store->TreeGoldCollect();
    EXPECT_EQ(user().userTree.index, 0); // and today starts at the first row
    // The gold is gone and the planting day is over, so the store reports no tree.
    EXPECT_EQ(store->GetPlantSeconds(), -1);
}

TEST_F(StoreTest, SavePointsBeforeStartUpLeaveTheFileAlone) {
    const std::string previous = R"({"gold":777.0,"rank":3,"country":"JP"})";
    WriteUserFile(previous);
    auto* go = Engine::GameObject::Create("DatabaseController");
    auto* store = go->AddComponent<DatabaseController>(); // Awake ran, Start has not
    ASSERT_EQ(DatabaseController::_user, nullptr);
    // Each call from here to the teardown is a point where the store would normally change or save
    // the record. With no record loaded they must do nothing, or an empty player would replace the
    // saved one.
    store->SaveUser();
    store->UpdateLogoutTime();
    store->UpdateGold(5);
    runtime().SetPaused(true);
    runtime().Quit();
    // Done inside the test, so the file can still be read after the component's last callbacks.
    runtime_.reset(); // teardown: OnDisable and OnDestroy
    EXPECT_EQ(ReadUserFile(), previous);
}

TEST_F(StoreTest, QuitSavesTheSignOutTime) {
    StartStore()->UpdateGold(10);
    Engine::WallClock::Advance(65);
    runtime().Quit();
    // 65 s after noon is 12:01:05. Quitting writes without waiting for a frame.
    EXPECT_NE(ReadUserFile().find(R"("lastSignout":"20240315120105")"), std::string::npos);
}

TEST_F(StoreTest, SecondInstanceDestroysItself) {
    auto* first = StartStore();
    auto* second = Engine::GameObject::Create("Copy")->AddComponent<DatabaseController>();
    // The copy is gone after this frame, and the first store stays the instance.
    Frames(1);
    EXPECT_EQ(Engine::FindObjectOfType<DatabaseController>(), first);
    EXPECT_EQ(DatabaseController::Instance(), first);
    (void)second;
    // A store drops the record when it is destroyed. The record is shared, so the copy must leave
    // it alone.
    EXPECT_NE(DatabaseController::_user, nullptr);
}

TEST_F(StoreTest, AnInvalidRecordIsKeptAsideAndNothingElseIsTouched) {
    // One value of the wrong type refuses the whole record: the gold is readable but is not taken
    // over.
    const std::string broken = R"({"gold":12345.0,"kills":[{"level":1,"kill":"many"}]})";
    WriteUserFile(broken);
    Engine::FileTest::WriteRaw(dataDir() / "other.dat", "x");
    Engine::Settings::SetInt("GAME_SOUND_ON", 0);
    Engine::Settings::Save();

    StartStore();
    EXPECT_EQ(user().gold, 0);
    // The default passed is 1, so 0 can come just from the stored setting.
    EXPECT_EQ(Engine::Settings::GetInt("GAME_SOUND_ON", 1), 0);
    EXPECT_EQ(ReadRaw(dataDir() / "other.dat"), "x");
    // The copy's name ends in the time of the pinned clock, and its bytes are the ones that were
    // refused.
    EXPECT_EQ(ReadRaw(dataDir() / "user.dino.damaged-20240315120000"), broken);

    // The next save goes to the normal file and must not replace the copy.
    DatabaseController::Instance()->UpdateGold(1);
    Frames(1);
    EXPECT_NE(ReadUserFile().find(R"({"gold":1.0,)"), std::string::npos);
    EXPECT_EQ(ReadRaw(dataDir() / "user.dino.damaged-20240315120000"), broken);
}

TEST_F(StoreTest, MalformedTimesCountAsEmpty) {
    // Free text, a date in another layout, a thirteenth month, an empty string and a null. The
    // last is written without quotes, so the reader meets a real JSON null.
    const char* cases[] = {"garbage", "2024-03-15", "20241315000000", "", "null"};
    for (const char* bad : cases) {
        SCOPED_TRACE(bad);
        const std::string quoted = std::string(bad) == "null" ? "null" : "\"" + std::string(bad) + "\"";
        WriteUserFile(R"({"gold":50.0,"rank":4,"lastSignin":)" + quoted + R"(,"lastSignout":)" + quoted +
                      R"(,"userTree":{"index":3,"gold":80.0,"time":10.0,"lastPlant":)" + quoted + "}}");
        // Set up before the store starts, as the times are checked while the file loads.
        Engine::LogCapture log;
        auto* store = StartStore();
        EXPECT_EQ(user().gold, 50); // the record is kept
        EXPECT_EQ(store->GetOfflineSeconds(), 0);
        // Gold is still stored, but without a planting time there is no tree to wait for.
        EXPECT_EQ(store->GetPlantSeconds(), -1);
        store->TreeGoldCollect();
        // The saved index was 3; with no planting day to match, it goes back to 0.
        EXPECT_EQ(user().userTree.index, 0);
        // An empty string and null already mean no time, so the warning is expected just for the
        // malformed texts.
        if (std::string(bad) != "" && std::string(bad) != "null") {
            EXPECT_TRUE(log.Contains("treated as empty"));
        }
        EXPECT_FALSE(fs::exists(dataDir() / "user.dino.bad"));
        StopStore();
    }
}

TEST_F(StoreTest, ResetDataEmptiesBothFiles) {
    auto* store = StartStore();
    store->UpdateGold(40);
    Frames(1);
    ASSERT_TRUE(fs::exists(dataDir() / "user.dino"));
    // A second save is needed, because the previous file appears when a record is replaced.
    store->UpdateGold(1);
    Frames(1); // the first record is now the previous generation
    store->ResetData();
    EXPECT_EQ(ReadUserFile(), "");
    // The older generation has to go too, or the old progress would still be on disk after a
    // reset.
    EXPECT_FALSE(fs::exists(dataDir() / "user.dino.prev"));
    EXPECT_EQ(ReadRaw(dataDir() / "dailyquest.dino"), "");
}

TEST_F(StoreTest, RanksAreUpdatedAndSaved) {
    auto* store = StartStore();
    store->UpdateRank(12);
    store->UpdateShowRate();
    Frames(1);
    // Matching the neighbouring keys in one piece checks the values and their order together.
    EXPECT_NE(ReadUserFile().find(R"("rank":12,"country":"VN","isShowRate":true)"), std::string::npos);
}

TEST_F(StoreTest, IntegerEdgesInTheSaveNeitherOverflowNorPersist) {
    // The smallest and largest int are used because taking 1 from the one or adding 1 to the other
    // overflows.
    WriteUserFile(R"({"gold":10.0,"skins":[{"id":1003,"percent":100.0,"bonusExp":1.0,"level":-2147483648}],)"
                  R"("userTree":{"index":2147483647,"gold":5.0,"time":0.0,"lastPlant":"20240315110000"}})");
    Engine::LogCapture log;
    auto* store = StartStore();
    EXPECT_TRUE(log.Contains("skins[id 1003].level -2147483648 is out of range; using 1")) << log.Text();
    EXPECT_TRUE(log.Contains("userTree.index 2147483647 is out of range; using 0")) << log.Text();
    EXPECT_EQ(user().GetUserSkinById(1003)->level, 1);
    const DataCharactor* row = Engine::Resources::Load<GamePlayData>("Data/GamePlayData")->GetCharactorDataById(1003);
    // The conversion to float comes before the subtraction, since taking 1 from the smallest int
    // would itself overflow.
    EXPECT_EQ(row->GetExpBonus(std::numeric_limits<int>::min()),
              row->bonusExpBase + row->kBonusExp * (static_cast<float>(std::numeric_limits<int>::min()) - 1));

    // The saved planting time is earlier on the same day as the pinned clock, so this harvest
    // counts up and does not reset the index. At the limit it stays where it is.
    user().userTree.index = kMaxTreeIndex; // reached in play: a harvest today stops at the limit
    store->TreeGoldCollect();
    EXPECT_EQ(user().userTree.index, kMaxTreeIndex);
}

} // namespace
} // namespace Dino
