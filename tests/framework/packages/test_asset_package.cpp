// Typed assets out of a package, and the package cache's files.

#include "tests/framework/packages/PackageFixture.h"

#include "framework/packages/ZuAssetPackage.h"
#include "framework/packages/ZuPackageCache.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ZuSdk::PackageTest {
namespace {

class AssetPackageTest : public EngineTest::EngineFixture {};

// Seven entries share one package, so a load that fails does so for its own type or content and
// not because the package is bad. C3 28 is a UTF-8 lead byte without its continuation byte, and C0
// AF spells a slash in two bytes where one is enough; both have to fail as text.
TEST_F(AssetPackageTest, EntriesDecodeOnlyAsTheirTypeAndOnlyWhenWellFormed) {
    auto pack =
        ZuAssetPackage::FromBytes("p", WritePackage({{"Hello", ZuPackageEntryType::Text, "Xin ch\xC3\xA0o"},
                                                     {"Broken", ZuPackageEntryType::Text, "\xC3\x28"},
                                                     {"Overlong", ZuPackageEntryType::Text, "\xC0\xAF"},
                                                     {"Rules", ZuPackageEntryType::Json, R"({"a": [1, 2]})"},
                                                     {"BadRules", ZuPackageEntryType::Json, R"({"a": )"},
                                                     {"Card", ZuPackageEntryType::Image, TinyPng()},
                                                     {"BadCard", ZuPackageEntryType::Image, "\x89PNG\r\n\x1a\nnope"}}));
    ASSERT_TRUE(pack);
    // A refused load gives an empty result, so success is asserted before the next line
    // dereferences it.
    ASSERT_TRUE(pack->LoadAsset<Engine::TextAsset>("Hello"));
    EXPECT_EQ(pack->LoadAsset<Engine::TextAsset>("Hello")->text, "Xin ch\xC3\xA0o");
    EXPECT_FALSE(pack->LoadAsset<Engine::TextAsset>("Broken"));
    EXPECT_FALSE(pack->LoadAsset<Engine::TextAsset>("Overlong"));
    ASSERT_TRUE(pack->LoadAsset<Engine::JsonAsset>("Rules"));
    EXPECT_EQ(pack->LoadAsset<Engine::JsonAsset>("Rules")->value["a"][1], 2);
    EXPECT_FALSE(pack->LoadAsset<Engine::JsonAsset>("BadRules"));
    EXPECT_TRUE(pack->LoadAsset<Engine::Sprite>("Card"));
    EXPECT_FALSE(pack->LoadAsset<Engine::Sprite>("BadCard"));
    EXPECT_FALSE(pack->LoadAsset<Engine::Sprite>("Hello")) << "another type";
    // ZuBinaryAsset does no decoding: the cut-off JSON that JsonAsset refused above comes back
    // byte for byte.
    EXPECT_EQ(pack->LoadAsset<ZuBinaryAsset>("BadRules")->bytes, R"({"a": )") << "bytes of any entry";
    EXPECT_EQ(pack->LoadAsset<Engine::Sprite>("Card"), pack->LoadAsset<Engine::Sprite>("Card")) << "decoded once";
    // Unloading has to stay behind the loads above. From here on even Hello, which loaded before,
    // gives nothing.
    pack->Unload(false);
    EXPECT_TRUE(pack->unloaded());
    EXPECT_FALSE(pack->LoadAsset<Engine::TextAsset>("Hello"));
    EXPECT_TRUE(pack->GetAllAssetNames().empty());
    EXPECT_FALSE(ZuAssetPackage::FromBytes("p", "not a package"));
}

TEST_F(AssetPackageTest, FontsAndTextMaterialsForTheAssetManagerComeFromJsonEntries) {
    auto pack = ZuAssetPackage::FromBytes(
        "fonts", WritePackage({{"Title", ZuPackageEntryType::Json, R"({"name": "Title", "bold": true})"},
                               {"Outline", ZuPackageEntryType::Json,
                                R"({"name": "Outline", "outlineWidth": 6, "outlineColor": "#FF0000FF"})"},
                               {"WrongType", ZuPackageEntryType::Json, R"({"name": 3})"},
                               {"BadColor", ZuPackageEntryType::Json, R"({"outlineColor": "red"})"},
                               {"Negative", ZuPackageEntryType::Json, R"({"outlineWidth": -1})"},
                               {"NotObject", ZuPackageEntryType::Json, "[1]"}}));
    ASSERT_TRUE(pack);
    auto font = pack->LoadAsset<ZuFontAsset>("Title");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "Title");
    EXPECT_TRUE(font->bold);
    auto outline = pack->LoadAsset<ZuTextMaterial>("Outline");
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->outlineWidth, 6);
    EXPECT_TRUE(outline->bold) << "a default kept";
    // The red byte FF is 255, and 255 / 255 is exactly 1.0, so no tolerance is needed.
    EXPECT_EQ(outline->outlineColor.r, 1.0f);
    // Each entry breaks one rule: a number as the name, a colour word instead of the # form, a
    // width below zero, an array instead of an object. One bad field refuses the whole material;
    // only an absent field falls back to its default.
    for (const char* bad : {"WrongType", "BadColor", "Negative", "NotObject"}) {
        EXPECT_FALSE(pack->LoadAsset<ZuTextMaterial>(bad)) << bad;
    }
    EXPECT_FALSE(pack->LoadAsset<ZuFontAsset>("WrongType"));
}

class PackageCacheTest : public EngineTest::EngineFixture {};

// The first URL carries ../ steps and a space, which must neither move the file out of the cache
// folder nor reach its name. The second URL shows that replacing a version touches only the files
// of the same URL.
TEST_F(PackageCacheTest, OneFilePerUrlNamedByHashesAndReplacedByANewVersion) {
    ZuPackageCache cache(dataDir() / "PackageCache");
    ASSERT_TRUE(cache.Ready());
    const std::string url = "https://cdn.example.com/1.0/android/../../evil pack";
    const std::string other = "https://cdn.example.com/common/android/demo_pack";
    ASSERT_TRUE(cache.Write(url, 1, "one"));
    ASSERT_TRUE(cache.Write(other, 1, "other"));
    const std::string name = cache.FileFor(url, 1).filename().string();
    EXPECT_EQ(cache.FileFor(url, 1).parent_path(), cache.folder());
    // npos means that the name holds nothing but the listed characters, so no slash or space got
    // through.
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef-.zpk"), std::string::npos) << name;
    EXPECT_NE(cache.FileFor(url, 1), cache.FileFor(url, 2));
    EXPECT_EQ(cache.Read(url, 1), "one");
    EXPECT_FALSE(cache.Read(url, 2)) << "another version misses";

    ASSERT_TRUE(cache.Write(url, 2, "two"));
    EXPECT_FALSE(cache.Read(url, 1)) << "the old version is gone";
    EXPECT_EQ(cache.Read(url, 2), "two");
    EXPECT_EQ(cache.Read(other, 1), "other") << "other URLs keep theirs";
    // Three writes leave two files: version 2 of the first URL and version 1 of the other. The
    // default-constructed iterator marks the end of the listing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache.folder()), {}), 2);

    cache.Remove(url, 2);
    EXPECT_FALSE(cache.Read(url, 2));
}

} // namespace
} // namespace ZuSdk::PackageTest
