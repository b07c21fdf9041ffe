/*
 * Checks how icon, flag and player-name lookups answer for good, missing and out-of-range keys.
 * Most tests build a small component by hand with known lists, so each fallback can be told from a
 * real match. The last test loads the authored template instead and compares its lists with the
 * images and the ranking table. Fields have to be set before the first frame runs, because the
 * component does its start-up work in that frame.
 */
#include "game/data/AssetStaticController.h"

#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"
#include "tests/game/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace Dino {
namespace {

class AssetsTest : public DinoTest::DataFixture {
protected:
    AssetStaticController* Make() {
        auto* go = Engine::GameObject::Create("Assets");
        auto* a = go->AddComponent<AssetStaticController>();
        // Small lists with traps: VN appears twice under different folders, and XX is listed
        // although it has no image.
        a->sprDinoIcon = {"Icons/Species/1", "Icons/Species/2", "Icons/Species/3"};
        a->sprBonusIcon = {"Icons/Bonus/HEART", "Icons/Bonus/LEVEL_MAX"};
        a->sprFlagDefault = "Flags/Default";
        a->sprCountryFlag = {"Flags/VN", "Flags/US", "Other/VN", "Flags/XX"};
        Frames(1);
        return a;
    }
};

TEST_F(AssetsTest, IconsClampToTheList) {
    auto* a = Make();
    // Ids count from 1, so 3 is the last icon here. Zero, negative ids and ids past the end all
    // give the first icon: 4 does not stop at the third.
    const std::pair<int, const char*> dino[] = {{0, "Icons/Species/1"},
                                                {1, "Icons/Species/1"},
                                                {3, "Icons/Species/3"},
                                                {4, "Icons/Species/1"},
                                                {-3, "Icons/Species/1"}};
    for (const auto& [id, icon] : dino) EXPECT_EQ(a->GetSpriteDino(id), icon) << id;
    // HEART is the first entry and LEVEL_MAX the second. NONE and a type without an icon in the
    // list both fall back to the first.
    const std::pair<BonusType, const char*> bonus[] = {{BonusType::NONE, "Icons/Bonus/HEART"},
                                                       {BonusType::HEART, "Icons/Bonus/HEART"},
                                                       {BonusType::LEVEL_MAX, "Icons/Bonus/LEVEL_MAX"},
                                                       {BonusType::IMMORTAL, "Icons/Bonus/HEART"}};
    for (const auto& [type, icon] : bonus) EXPECT_EQ(a->GetSpriteBonus(type), icon) << static_cast<int>(type);
}

TEST_F(AssetsTest, FlagsByUpperCaseCodeFirstImageWins) {
    auto* a = Make();
    // The code is upper-cased before the lookup, and of the two VN images the earlier one is
    // returned.
    EXPECT_EQ(a->GetSpriteFlag("vn"), "Flags/VN");
    EXPECT_EQ(a->GetSpriteFlag("US"), "Flags/US");
    EXPECT_EQ(a->GetSpriteFlag("JP"), "Flags/Default");
    EXPECT_EQ(a->GetSpriteFlag(""), "Flags/Default");
    EXPECT_EQ(a->GetSpriteFlag("xx"), "Flags/Default") << "listed without an image: not a blank";
}

TEST_F(AssetsTest, NamesFromTheTextResource) {
    auto* a = Make();
    ASSERT_GE(a->usernames.size(), 50u);
    std::set<std::string> drawn;
    for (const std::string& name : a->usernames) {
        EXPECT_FALSE(name.empty());
        // A bar or a line end inside a name would mean that the text was not split into single
        // names.
        EXPECT_EQ(name.find_first_of("|\r\n"), std::string::npos) << name;
    }
    for (int i = 0; i < 300; ++i) drawn.insert(a->GetUsernameRandom());
    // More than 50 different names in 300 draws shows that the choice spreads over the list, which
    // must itself hold more than 50.
    EXPECT_GT(drawn.size(), 50u);
    for (const std::string& name : drawn)
        EXPECT_NE(std::find(a->usernames.begin(), a->usernames.end(), name), a->usernames.end());

    // With no names to draw from, the answer is an empty string.
    a->usernames.clear();
    EXPECT_EQ(a->GetUsernameRandom(), "");
}

TEST_F(AssetsTest, MissingNamesLeaveAnEmptyList) {
    auto* go = Engine::GameObject::Create("Assets");
    auto* a = go->AddComponent<AssetStaticController>();
    a->usernameData = "Texts/NoSuchFile";
    // The capture has to exist before the frame, since the names are loaded and the failure is
    // logged during it.
    Engine::LogCapture log;
    Frames(1);
    EXPECT_TRUE(a->usernames.empty());
    EXPECT_TRUE(log.Contains("not found"));
}

TEST_F(AssetsTest, AuthoredTemplateHasEveryIconAndAFlagForEveryRankedCountry) {
    const auto prefab = Engine::Resources::Load<Engine::Template>("Data/AssetStaticController");
    ASSERT_NE(prefab, nullptr);
    auto* a = Engine::Instantiate(*prefab)->GetComponent<AssetStaticController>();
    Frames(1);
    ASSERT_EQ(a->sprDinoIcon.size(), 11u);
    // Ids count from 1, so 11 is the last of the eleven icons and not past the end.
    EXPECT_EQ(a->GetSpriteDino(11), "Icons/Char/1011");
    EXPECT_EQ(a->GetSpriteBonus(BonusType::IMMORTAL), "Icons/Bonus/IMMORTAL");
    // Every authored icon names an image the generators make.
    for (const std::string& path : a->sprDinoIcon) EXPECT_NE(Engine::Sprite::Load(path), nullptr) << path;
    for (const std::string& path : a->sprBonusIcon) EXPECT_NE(Engine::Sprite::Load(path), nullptr) << path;
    // The ranking table is a static of the store and is read below, so a store must be started
    // first.
    StartStore();
    for (const RankItem& row : DatabaseController::_rank->datas)
        EXPECT_NE(a->GetSpriteFlag(row.country), a->sprFlagDefault) << row.country;
    EXPECT_NE(a->GetSpriteFlag("VN"), a->sprFlagDefault); // the player's own country
    // Every listed country a rival may come from shows a drawn flag, its own or the default.
    for (const std::string& path : a->sprCountryFlag) {
        // Turns the listed path back into a country code, so the lookup runs as it would for a
        // rival.
        const std::string code(AssetStaticController::ImageName(path));
        EXPECT_NE(Engine::Sprite::Load(a->GetSpriteFlag(code)), nullptr) << code;
    }
    EXPECT_EQ(AssetStaticController::Instance(), a);
}

} // namespace
} // namespace Dino
