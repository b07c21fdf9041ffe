// The main menu with its real template: the stage strip, the gold tree entry by install time
// and by the planted tree, the ranking entry's remote switch, and the start button's road.

#include "RoundFixture.h"

#include "framework/app/ZuGameConfig.h"
#include "framework/services/ZuLocalTime.h"
#include "game/play/DeveloperUi.h"
#include "game/screens/LGamePlay.h"
#include "game/screens/LLuckySpin.h"
#include "game/screens/LMainMenu.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <functional>

namespace DinoTest {
namespace {

using Dino::LMainMenu;
using Dino::UILMainMenuStageProgress;

// Works on the menu that the controller opened at start-up. Tests that change something the menu
// reads while showing call Reshow(), which also replaces the menu pointer.
class MenuTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        menu = Shown<LMainMenu>();
        ASSERT_NE(menu, nullptr) << "the controller opens the menu at start-up";
    }
    void TearDown() override {
        // Both are static and outlive the fixture, so a value left here would leak into the next
        // test.
        ZuSdk::ZuGameConfig::timeInstall = 0;
        Dino::DeveloperUi::isHide = false;
        RoundFixture::TearDown();
    }
    // Closes the menu and shows it again so that its on-show code runs with the current data. The
    // frames in between let the closing finish first.
    void Reshow() {
        menu->Close();
        Frames(5);
        menu = Show<LMainMenu>("LMainMenu");
        Frames(5);
    }
    LMainMenu* menu = nullptr;
};

// Stages come in groups of five: stage 7 belongs to 6-10, so node 0 reads 6 and node 1 is current.
// The cases sit on the group borders, where 5 must still be the last node of the first group and 6
// the first node of the next.
TEST_F(MenuTest, TheStripShowsTheGroupOfFiveWithTheCurrentStageEnlarged) {
    struct Case {
        int stage;
        int first;   // number on node 1
        int current; // node index 0..4
    };
    UILMainMenuStageProgress* strip = menu->stageProgress.Get();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->cBgs.size(), 4u);
    for (const Case& c : {Case{1, 1, 0}, Case{4, 1, 3}, Case{5, 1, 4}, Case{6, 6, 0}, Case{10, 6, 4}}) {
        SCOPED_TRACE(c.stage);
        strip->LoadStage(c.stage);
        for (int j = 0; j < 5; ++j) {
            SCOPED_TRACE(j);
            EXPECT_EQ(strip->txtStages[size_t(j)]->text, std::to_string(c.first + j));
            // Index 1 is for stages already passed, 2 for the current one and 0 for those ahead.
            // At stage 4, nodes 0-2 take 1, node 3 takes 2, and node 4 takes text colour 0 but
            // background 3.
            const size_t color = j < c.current ? 1 : (j == c.current ? 2 : 0);
            EXPECT_EQ(strip->txtStages[size_t(j)]->color, strip->cTexts[color]);
            // The fifth node: its own background unless current, and never enlarged.
            const size_t bg = (j == 4 && c.current != 4) ? 3 : color;
            EXPECT_EQ(strip->imgStages[size_t(j)]->color, strip->cBgs[bg]);
            const float scale = (j == c.current && j != 4) ? 1.3f : 1.0f;
            EXPECT_FLOAT_EQ(strip->goStages[size_t(j)]->transform()->localScale().x, scale);
        }
    }
}

// The two levels give 20 + 7 = 27 kills. The highest level, 7, decides the strip even though the
// kills are reported with 7 first and 3 second.
TEST_F(MenuTest, TheStripFollowsTheHighestLevelWithKillsAndTotalKillsShow) {
    Dino::DatabaseController::Instance()->UpdateKill(27, {{7, 20}, {3, 7}});
    Reshow();
    EXPECT_EQ(menu->txtTotalKill->text, "27");
    EXPECT_EQ(menu->stageProgress->txtStages[0]->text, "6");
    EXPECT_FLOAT_EQ(menu->stageProgress->goStages[1]->transform()->localScale().x, 1.3f); // stage 7
}

// The entry appears only after more than 120 s. The 100 s case is the one that catches float
// arithmetic: near this install time floats are 128 apart, so the current time would round up to
// 128 s after it and the entry would show too early.
TEST_F(MenuTest, TheGoldTreeEntryWaitsTwoMinutesAfterInstallCountedInDouble) {
    // Float-exact, and so large that a float difference would move in 128-s steps.
    constexpr int64_t kInstall = 1'700'000'000;
    static_assert(int64_t(float(kInstall)) == kInstall);
    ZuSdk::ZuGameConfig::timeInstall = float(kInstall);
    struct Case {
        int64_t after;
        bool shown;
    };
    for (const Case& c : {Case{0, false}, Case{100, false}, Case{120, false}, Case{121, true}}) {
        SCOPED_TRACE(c.after);
        // The wall clock is pinned in milliseconds, while the install time is in seconds.
        Engine::WallClock::Pin((kInstall + c.after) * 1000);
        menu->LoadTreeGold();
        EXPECT_EQ(Active(menu->goTreeGold), c.shown);
    }
}

TEST_F(MenuTest, AGrowingTreeCountsDownAndTheBadgeWaitsForTheNextShow) {
    // An install time one hour back takes the two-minute wait out of the way, so only the tree
    // decides what shows.
    ZuSdk::ZuGameConfig::timeInstall = float(kFirstOpen - 3600);
    Dino::UserTree& tree = Dino::DatabaseController::_user->userTree;
    tree.lastPlant = ZuSdk::ZuLocalTime::Now();
    tree.time = 90;
    tree.gold = 50;
    menu->LoadTreeGold();
    ASSERT_TRUE(Active(menu->goTreeGold));
    EXPECT_TRUE(Active(menu->goTreeGoldTime));
    EXPECT_FALSE(Active(menu->goTreeGoldNotify));
    EXPECT_EQ(menu->zuTreeGoldCountdown->seconds, 90);

    Frames(int(91 / kDt));
    // The frames above ran the countdown to its end. The wall clock is moved by 91 s as well, so
    // that the next show finds the 90 s tree planted long enough ago to be ripe.
    Engine::WallClock::Advance(91);
    EXPECT_FALSE(Active(menu->goTreeGoldTime)) << "the time hides when the count ends";
    EXPECT_FALSE(Active(menu->goTreeGoldNotify)) << "the badge waits for the next show";
    Reshow();
    EXPECT_FALSE(Active(menu->goTreeGoldTime));
    EXPECT_TRUE(Active(menu->goTreeGoldNotify));
}

TEST_F(MenuTest, TheRankingEntryStartsHiddenAndShowsWhenTheRemoteSettingAllows) {
    // The template keeps the entry inactive: with showRank false it stays so.
    const auto prefab = Engine::Resources::Load<Engine::Template>("UI/Layers/LMainMenu");
    ASSERT_TRUE(prefab);
    std::vector<const Engine::GameObject*> ranks;
    // Walks the prototype through its child lists, so inactive objects are found too. It is a
    // std::function because the lambda has to call itself by name.
    std::function<void(const Engine::GameObject&)> find = [&](const Engine::GameObject& go) {
        if (go.name() == "BtRank") ranks.push_back(&go);
        for (size_t i = 0; i < go.childCount(); ++i) find(*go.child(i));
    };
    find(prefab->prototype());
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_FALSE(ranks[0]->activeSelf());
    ASSERT_FALSE(menu->goRanks.empty());
    Kelvo::RemoteConfig::CONFIG.showRank = true; // the default: shown from the first show
    Reshow();
    for (const auto& rank : menu->goRanks) EXPECT_TRUE(rank->activeSelf());
}

TEST_F(MenuTest, TheDeveloperHideSwitchAppliesOnShowInDeveloperModeOnly) {
    // The configuration's own start-up (settings, install time) stays out of this test.
    Engine::GameObject* go = Engine::GameObject::Create("ZuGameConfig");
    // The object is made inactive before the component is added; in the other order the component
    // would join an active object and could start up.
    go->SetActive(false);
    ZuSdk::ZuGameConfig* config = go->AddComponent<ZuSdk::ZuGameConfig>();
    Engine::InstanceSlot<ZuSdk::ZuGameConfig>::Set(config);
    Dino::DeveloperUi::isHide = true;
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        config->isDeveloper = developer;
        Reshow();
        for (const auto& ui : menu->goUIs) {
            // An element without a CanvasGroup counts as fully visible, which suits the ordinary
            // mode but fails the developer pass, where each element must have alpha 0.
            const Engine::CanvasGroup* group = ui->GetComponent<Engine::CanvasGroup>();
            EXPECT_FLOAT_EQ(group ? group->alpha : 1.0f, developer ? 0.0f : 1.0f) << ui->name();
        }
    }
    EXPECT_TRUE(Dino::DeveloperUi::HidesUi());
    // The slot is global, so it is emptied before later tests could find this configuration.
    Engine::InstanceSlot<ZuSdk::ZuGameConfig>::Set(nullptr);
}

// The start button brings up the spin and the HUD, but the game itself has not begun: isPlaying
// stays false until the spin or the level start leads to StartGame.
TEST_F(MenuTest, StartClosesTheMenuAndOpensTheSpinOverTheHud) {
    Kelvo::RemoteConfig::CONFIG.frenzyList = "2,1";
    Press(menu->btStart->gameObject());
    Frames(10);
    EXPECT_FALSE(IsShown(Shown<LMainMenu>()));
    EXPECT_TRUE(IsShown(Shown<Dino::LLuckySpin>()));
    EXPECT_NE(Shown<Dino::LGamePlay>(), nullptr);
    EXPECT_EQ(Sounds("sfx_buttonclick"), 1);
    EXPECT_FALSE(Dino::GamePlayController::isPlaying);
}

} // namespace
} // namespace DinoTest
