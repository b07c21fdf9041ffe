// The package loader against a loopback content server: the cache, the retry from "/common/",
// the failures that end in one popup and one null callback, names and packages from outside,
// and clearing or unloading while loads run and assets are shown.

#include "tests/framework/packages/PackageBytes.h"
#include "tests/framework/packages/PackageFixture.h"

#include "framework/packages/ZuPackageCache.h"
#include "platform/engine/AtomicFile.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace ZuSdk::PackageTest {
namespace {

// Takes package loads from the request to the callback and checks the outcome from several sides:
// the callback's count and asset, the requests the server saw, the popup or toast, and what is
// left in the cache folder and in Settings. A load is served from a package kept in memory, else
// from the cached file of the listed version, else from the version's folder and then the common
// one. Version and file are stored only on success. Tests set the answers before loading, and use
// Idle where nothing more may happen.
constexpr const char* kErrorText = "T\u1EA3i Asset b\u1ECB l\u1ED7i xin th\u1EED l\u1EA1i sau!\n";
// For bytes that arrived but are not a valid package; the text above goes with a transfer that
// failed.
constexpr const char* kNoPackageText =
    "Asset \u0111\u01B0\u1EE3c t\u1EA3i kh\u00F4ng \u0111\u00FAng! Xin vui l\u00F2ng th\u1EED l\u1EA1i!";

class PackageLoadTest : public PackageFixture {};

TEST_F(PackageLoadTest, AStoredVersionIsServedByTheCacheWithoutARequest) {
    SetAnswer(kPrimary, {Answer::Kind::Body, DemoPack()});
    auto first = Load();
    ASSERT_TRUE(Settle(first));
    ASSERT_TRUE(first->card);
    EXPECT_EQ(first->name, "DemoCard");
    EXPECT_GT(first->card->size().x, 0);
    // The number stored under the package's name is the listed version; -1 would mean that nothing
    // was stored.
    EXPECT_EQ(Engine::Settings::GetInt("demo_pack", -1), 1);
    EXPECT_EQ(Hits(kPrimary), 1);
    EXPECT_EQ(CacheFiles(), 1u);

    auto again = Load();
    ASSERT_TRUE(Settle(again));
    EXPECT_TRUE(again->card);
    EXPECT_EQ(Hits(kPrimary), 1) << "a cache hit sends no request";
    EXPECT_EQ(again->calls, 1);
}

TEST_F(PackageLoadTest, AKeptPackageServesLaterLoadsFromMemory) {
    SetAnswer(kPrimary, {Answer::Kind::Body, DemoPack()});
    auto first = Load("demo_pack", /*isCache=*/true);
    ASSERT_TRUE(Settle(first));
    ASSERT_TRUE(packs->asset.contains("demo_pack"));
    // With the cached file gone, only the package kept in memory can answer the next load without
    // a request.
    std::filesystem::remove_all(dataDir() / "PackageCache");
    auto again = Load("demo_pack", true);
    EXPECT_EQ(again->calls, 0) << "asynchronous, as a load from a package is";
    ASSERT_TRUE(Settle(again));
    EXPECT_EQ(again->card, first->card) << "the same decoded sprite";
    EXPECT_EQ(server.Hits().size(), 1u);
}

TEST_F(PackageLoadTest, ANewVersionShowsTheBarFromZeroToHundredAndReplacesTheOld) {
    SetAnswer(kPrimary, {Answer::Kind::Body, DemoPack()});
    ASSERT_TRUE(Settle(Load()));
    // The file depends on the address and the version, so version 2 gets a file of its own and the
    // old one has to be deleted separately.
    const auto oldFile = ZuPackageCache::Default().FileFor(server.Url(kPrimary), 1);
    ASSERT_TRUE(std::filesystem::exists(oldFile));

    auto* go = Engine::GameObject::Create("Bar");
    go->SetActive(false);
    auto* bar = go->AddComponent<ZuProgressBar>();
    // The long caption stretches the body over several pieces of 2000 bytes, so the bar has steps
    // to show between 0 and 100.
    const std::string v2 = DemoPack(std::string(6000, 'n'));
    SetAnswer(kPrimary, {Answer::Kind::Body, v2, 200, 2000});
    List(2);
    auto r = Load("demo_pack", false, bar);
    EXPECT_TRUE(go->activeSelf()) << "a new version shows the bar";
    std::vector<float> seen{bar->currentPercent};
    // Each pass lets one piece go and waits until the bar moves or the load ends, which records
    // one reading per piece. Eight passes are the upper limit.
    for (int piece = 0; piece < 8 && r->calls == 0; ++piece) {
        OpenPace(1);
        Pump([&] { return r->calls > 0 || bar->currentPercent > seen.back(); });
        seen.push_back(bar->currentPercent);
    }
    ASSERT_TRUE(Settle(r));
    ASSERT_TRUE(r->card);
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 100; }));
    EXPECT_EQ(bar->currentPercent, 100.0f);
    EXPECT_EQ(Engine::Settings::GetInt("demo_pack", -1), 2);
    EXPECT_FALSE(std::filesystem::exists(oldFile)) << "the new version replaced the old";
    EXPECT_EQ(CacheFiles(), 1u);

    // The stored version again: no bar.
    go->SetActive(false);
    ASSERT_TRUE(Settle(Load("demo_pack", false, bar)));
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(PackageLoadTest, AFailedFirstFolderIsTriedOnceMoreFromCommon) {
    SetAnswer(kPrimary, {Answer::Kind::Status, "gone", 404});
    SetAnswer(kCommon, {Answer::Kind::Body, DemoPack()});
    auto r = Load();
    ASSERT_TRUE(Settle(r));
    EXPECT_TRUE(r->card);
    EXPECT_EQ(server.Hits(), (std::vector<std::string>{kPrimary, kCommon}));
    // The first failure stays silent; a popup is due only when the common folder fails too.
    EXPECT_EQ(Popups(), 0);
    // The version is stored although the package came from the second folder.
    EXPECT_EQ(Engine::Settings::GetInt("demo_pack", -1), 1);
}

TEST_F(PackageLoadTest, BothFoldersFailingEndInOnePopupAndOneNullCallback) {
    struct Case {
        const char* what;
        Answer answer;
        std::string text; // the popup's, up to the error text
    };
    // The popup names the common folder because that was the last one tried.
    const std::string where = std::string(kErrorText) + "*/common/android/demo_pack\n";
    // Failed transfers give the path and a reason, while bytes that arrive but cannot be read as a
    // package give the other text. The reset case fixes no reason, and the oversized body is a
    // single byte over the cap.
    const Case cases[] = {
        {"404", {Answer::Kind::Status, "gone", 404}, where + "HTTP status 404"},
        {"500", {Answer::Kind::Status, "<html>oops</html>", 500}, where + "HTTP status 500"},
        {"reset", {Answer::Kind::Reset, {}}, where},
        {"too large",
         {Answer::Kind::Body, std::string(kPackageCap + 1, 'x')},
         where + "the answer is larger than " + std::to_string(kPackageCap) + " bytes"},
        {"garbage", {Answer::Kind::Body, std::string(3000, '\x7f')}, kNoPackageText},
        {"truncated package", {Answer::Kind::Body, DemoPack().substr(0, 60)}, kNoPackageText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The popup of the previous case has to go first, as each case expects exactly one.
        controller->HideAllLayer();
        Frames(2);
        // The server's record grows over all cases, so a case counts only the requests added since
        // this point.
        const size_t before = server.Hits().size();
        SetAnswer(kPrimary, c.answer);
        SetAnswer(kCommon, c.answer);
        auto r = Load();
        ASSERT_TRUE(Settle(r));
        Idle(); // and a while longer: no third request, no second popup
        EXPECT_EQ(r->calls, 1);
        EXPECT_EQ(r->card, nullptr);
        EXPECT_EQ(server.Hits().size() - before, 2u);
        EXPECT_EQ(Popups(), 1);
        ASSERT_TRUE(Popup());
        EXPECT_EQ(Popup()->txtTitle->text, "ERROR");
        // Compares only the beginning, so whatever follows the expected text, such as the reason
        // for a reset, is left open.
        EXPECT_EQ(Popup()->txtInfo->text.substr(0, c.text.size()), c.text) << Popup()->txtInfo->text;
        EXPECT_FALSE(Engine::Settings::HasKey("demo_pack")) << "stored only after success";
    }
}

TEST_F(PackageLoadTest, APackageThatHangsFailsAfterThirtySecondsWithoutData) {
    SetAnswer(kPrimary, {Answer::Kind::Stall, {}});
    SetAnswer(kCommon, {Answer::Kind::Stall, {}});
    auto r = Load();
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    const double start = Engine::Time::realtimeSinceStartup();
    // Engine time moves with the frames, so at 0.05 s the thirty seconds take about 600 passes,
    // which fits into Pump's 8 s of real time.
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 2; }, 0.05f));
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - start, 30, 0.5);
    // The first timeout only moves the load on to the common folder; the callback has to wait for
    // the second.
    EXPECT_EQ(r->calls, 0);
    ASSERT_TRUE(Pump([&] { return r->calls > 0; }, 0.05f));
    EXPECT_EQ(r->card, nullptr);
    ASSERT_TRUE(Popup());
    EXPECT_NE(Popup()->txtInfo->text.find("no data for 30 seconds"), std::string::npos) << Popup()->txtInfo->text;
}

TEST_F(PackageLoadTest, NamesThatAreNotListedOrNotPlainGetTheToastAtOnce) {
    // These three names are in the list, so they can only be refused for not being plain;
    // "missing" and the empty name are not listed at all.
    List(1, R"(, {"name": "../evil", "android": 1}, {"name": "..", "android": 1}, {"name": "a/b", "android": 1})");
    for (const char* name : {"missing", "../evil", "..", "a/b", ""}) {
        SCOPED_TRACE(name);
        auto r = Load(name);
        EXPECT_EQ(r->calls, 1) << "at once";
        EXPECT_EQ(r->card, nullptr);
        Frames(2);
        EXPECT_EQ(ToastShown(), ZuAssetBundleController::kMissingToast);
    }
    Idle();
    EXPECT_TRUE(server.Hits().empty());
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(CacheFiles(), 0u);
    // Joined to the cache folder, "../evil" would end up here, right beside it.
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "evil"));
}

TEST_F(PackageLoadTest, AListThatDoesNotParseListsNothing) {
    // A number stands where the link's text belongs. The failed parse must also drop the list from
    // SetUp, or demo_pack would still be found.
    packs->Init("{\"link\": 5}");
    EXPECT_FALSE(packs->assetConfig);
    auto r = Load();
    EXPECT_EQ(r->calls, 1);
    EXPECT_EQ(r->card, nullptr);
}

TEST_F(PackageLoadTest, AHostilePackageIsNoPackageAndIsNotCached) {
    std::string bytes = DemoPack();
    // Entry 0 begins at byte 24; two bytes and the eight letters of "DemoCard" come before the
    // offset, so it is written at 34. With the checksum made right again, only a check of the
    // range can refuse it.
    PutU32(bytes, EntryAt({8}, 0) + 2 + 8, 1u << 31); // the card's offset, far past the end
    Reseal(bytes);
    std::string dup =
        WritePackage({{"DemoCard", ZuPackageEntryType::Image, TinyPng()}, {"DemoCarx", ZuPackageEntryType::Text, "x"}});
    // Entry 1 begins at 24 + 2 + 8 + 8 = 42 and its name at 44, so byte 51 is the final letter.
    // Turning "x" into "d" gives two entries named "DemoCard".
    dup[EntryAt({8, 8}, 1) + 2 + 7] = 'd';
    Reseal(dup);
    for (const std::string& hostile : {bytes, dup}) {
        controller->HideAllLayer();
        Frames(2);
        SetAnswer(kPrimary, {Answer::Kind::Body, hostile});
        // The common folder serves the same bytes; left unset it would answer 404 and the popup
        // would show the text for a failed transfer.
        SetAnswer(kCommon, {Answer::Kind::Body, hostile});
        auto r = Load();
        ASSERT_TRUE(Settle(r));
        EXPECT_EQ(r->card, nullptr);
        ASSERT_TRUE(Popup());
        EXPECT_EQ(Popup()->txtInfo->text, kNoPackageText);
        EXPECT_EQ(CacheFiles(), 0u);
    }
}

TEST_F(PackageLoadTest, AnEntryOfAnotherTypeOrNameIsNull) {
    SetAnswer(kPrimary, {Answer::Kind::Body, DemoPack("caption")});
    std::vector<std::string> got;
    // The parameter is generic so that one callback can take texts, sprites and JSON.
    const auto note = [&](const std::string& name, auto asset) { got.push_back(name + (asset ? "=yes" : "=no")); };
    packs->LoadAsset<Engine::TextAsset>("demo_pack", "Caption", nullptr, note, true);
    // The first load finishes alone so that the package is in memory; the four after it then need
    // no request, as the count at the end confirms.
    ASSERT_TRUE(Pump([&] { return got.size() == 1; }));
    packs->LoadAsset<Engine::TextAsset>("demo_pack", "DemoCard", nullptr, note, true);
    packs->LoadAsset<Engine::Sprite>("demo_pack", "Caption", nullptr, note, true);
    packs->LoadAsset<Engine::JsonAsset>("demo_pack", "Info", nullptr, note, true);
    packs->LoadAsset<Engine::Sprite>("demo_pack", "Nothing", nullptr, note, true);
    ASSERT_TRUE(Pump([&] { return got.size() == 5; }));
    // The comparison fixes the order too: callbacks come in the order of the loads.
    EXPECT_EQ(got, (std::vector<std::string>{"Caption=yes", "DemoCard=no", "Caption=no", "Info=yes", "Nothing=no"}));
    EXPECT_EQ(server.Hits().size(), 1u);
}

TEST_F(PackageLoadTest, ADamagedCachedCopyIsDeletedAndFetchedAgain) {
    SetAnswer(kPrimary, {Answer::Kind::Body, DemoPack()});
    ASSERT_TRUE(Settle(Load()));
    const auto file = ZuPackageCache::Default().FileFor(server.Url(kPrimary), 1);
    std::string bytes = *Engine::ReadFile(file);
    // Changes one byte in the middle and keeps the length, so a check of the size alone would not
    // notice.
    bytes[bytes.size() / 2] ^= 0x55;
    ASSERT_TRUE(Engine::WriteFileAtomic(file, bytes));
    auto r = Load();
    ASSERT_TRUE(Settle(r));
    EXPECT_TRUE(r->card);
    // One request for the first load and one for the replacement: the damaged copy must not count
    // as a hit although its version is stored.
    EXPECT_EQ(Hits(kPrimary), 2);
    EXPECT_EQ(*Engine::ReadFile(file), DemoPack());
}

TEST_F(PackageLoadTest, ClearingMidLoadStopsItWithoutACallback) {
    // The answer waits for the test to let it go, so the load is surely under way when cleared.
    SetAnswer(kPrimary, {Answer::Kind::Body, DemoPack(), 200, 64});
    for (int byKey = 0; byKey < 2; ++byKey) {
        SCOPED_TRACE(byKey ? "ClearAssetBundleByKey" : "ClearAssetBundle");
        // The first round leaves permits over; without taking them back, the second body would not
        // wait and the load could finish before it is cleared.
        ClosePace();
        const int before = Hits(kPrimary);
        auto r = Load();
        ASSERT_TRUE(Pump([&] { return Hits(kPrimary) > before; }));
        Frames(2);
        // The key names another package, yet the running load of demo_pack has to stop as well.
        if (byKey)
            packs->ClearAssetBundleByKey("other");
        else
            packs->ClearAssetBundle();
        Frames(2);
        EXPECT_EQ(Engine::HttpClient::ForCurrentRuntime()->InFlight(), 0u) << "the transfer is cancelled";
        // Lets the rest of the body go after the clearing, so a late answer has its chance to
        // cause a callback or a popup.
        OpenPace(1000);
        Idle();
        EXPECT_EQ(r->calls, 0);
        EXPECT_EQ(Popups(), 0);
        EXPECT_FALSE(Engine::Settings::HasKey("demo_pack"));
    }
}

TEST_F(PackageLoadTest, UnloadingAssetsInUseLeavesNothingDangling) {
    SetAnswer(kPrimary, {Answer::Kind::Body, DemoPack()});
    auto kept = Load("demo_pack", true);
    ASSERT_TRUE(Settle(kept));
    auto* shown = Engine::GameObject::Create("Shown")->AddComponent<Engine::Image>();
    shown->sprite = Engine::SpriteRef(kept->card);
    Frames(1);

    // Without its loaded assets: the image keeps its picture.
    packs->UnloadAsset("demo_pack", false);
    EXPECT_TRUE(packs->asset.empty());
    EXPECT_EQ(shown->sprite.get(), kept->card.get());

    // With them: images showing them let go, the holder's sprite is still whole.
    auto again = Load("demo_pack", true);
    ASSERT_TRUE(Settle(again));
    shown->sprite = Engine::SpriteRef(again->card);
    // Watches the sprite without keeping it alive, so the end of its life can be seen below.
    const std::weak_ptr<const Engine::Sprite> weak = again->card;
    packs->ClearAssetBundle();
    EXPECT_TRUE(packs->asset.empty());
    EXPECT_FALSE(shown->sprite);
    Frames(2);
    ASSERT_TRUE(again->card);
    // Reads the picture itself after the unload, since a pointer that is not null would not show
    // that its data is still there.
    EXPECT_GT(again->card->bitmap().width(), 0);
    again->card.reset();
    // `kept` still holds the sprite of the first load, so this also shows that the second load
    // decoded a new one.
    EXPECT_TRUE(weak.expired()) << "freed once the last holder lets go";

    // A load from memory after the package went needs the network again.
    auto third = Load("demo_pack", true);
    ASSERT_TRUE(Settle(third));
    EXPECT_TRUE(third->card);
}

TEST_F(PackageLoadTest, ASecondControllerDestroysItself) {
    // The reference turns empty when its object is destroyed, so it can be tested afterwards,
    // which a plain pointer could not.
    const Engine::Ref<ZuAssetBundleController> second(
        Engine::GameObject::Create("Packages2")->AddComponent<ZuAssetBundleController>());
    Frames(2);
    EXPECT_EQ(ZuAssetBundleController::Instance(), packs);
    EXPECT_FALSE(second);
}

} // namespace
} // namespace ZuSdk::PackageTest
