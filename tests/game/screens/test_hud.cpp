// The HUD with its real template over the GamePlay scene: the offered-bonus list and its
// display order, the bonus button that keeps the row it was bought with, the frenzy banner,
// number formats, the streak pulse, the level-up-by-ad button and the pause toggle.

#include "ScreensFixture.h"

#include "game/play/BonusItem.h"
#include "game/play/DinoMe.h"
#include "game/screens/LGamePlay.h"
#include "game/screens/UILGamePlayBonusItem.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace DinoTest {
namespace {

using Dino::BonusType;
using Dino::DataBonusRate;
using Dino::FrenzyType;
using Dino::LGamePlay;
using Dino::UILGamePlayBonusItem;

// Builds an offer the way the game's data would hold it. The duration matters to the tests,
// because ClearBonusAd(false) withdraws the timed offers and leaves the instant ones.
DataBonusRate Row(BonusType type) {
    DataBonusRate row;
    row.bonusType = type;
    row.rate = 1;
    // As authored: hearts and blasts are instant, the others last ten seconds.
    row.time = (type == BonusType::HEART || type == BonusType::BOOM) ? 0.0f : 10.0f;
    row.desc = "bonus";
    return row;
}

const char* Name(BonusType type) {
    switch (type) {
        case BonusType::HEART: return "HEART";
        case BonusType::LEVEL_MAX: return "LEVEL_MAX";
        case BonusType::EXP_X2: return "EXP_X2";
        case BonusType::BOOM: return "BOOM";
        case BonusType::IMMORTAL: return "IMMORTAL";
        default: return "NONE";
    }
}

// Inverse of Name(), searched by comparing names so the two cannot drift apart. An unknown name is
// recorded with ADD_FAILURE, since the ASSERT macros cannot be used in a function that returns a
// value.
BonusType TypeNamed(const std::string& name) {
    for (BonusType t :
         {BonusType::HEART, BonusType::LEVEL_MAX, BonusType::EXP_X2, BonusType::BOOM, BonusType::IMMORTAL})
        if (name == Name(t)) return t;
    ADD_FAILURE() << "no bonus " << name;
    return BonusType::NONE;
}

// Starts a round at level 1 and keeps the HUD that the round brought up. PrepareGame comes before
// StartGame, and the HUD is looked up only after both, when it is on show. The helpers describe
// the offer buttons as text, so one string comparison covers names, order and contents.
class HudTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        controller->PrepareGame(false);
        controller->StartGame(1);
        hud = Shown<LGamePlay>();
        ASSERT_NE(hud, nullptr);
        // The tests address buttons by fixed names and indexes up to the third, so a template with
        // another number stops here.
        ASSERT_EQ(hud->uiBonusAds.size(), 3u) << "the template has three offer buttons";
        Frames(3);
    }

    // "BonusAd2:BOOM BonusAd3:- …" in list order.
    std::string ListState() const {
        std::ostringstream out;
        for (const auto& ref : hud->uiBonusAds) {
            out << (out.tellp() > 0 ? " " : "") << ref->gameObject()->name() << ":";
            // A button counts as offering only while it is in use; the row it holds is not enough
            // by itself.
            out << (ref->InUse() && ref->dataBonus ? Name(ref->dataBonus->bonusType) : "-");
        }
        return out.str();
    }
    // The buttons' names in display (sibling) order.
    std::string DisplayOrder() const {
        std::ostringstream out;
        // All offer buttons are siblings in one column, so any of them leads to the parent.
        Engine::Transform* column = hud->uiBonusAds.front()->transform()->parent();
        for (int i = 0; i < column->childCount(); ++i)
            out << (i ? " " : "") << column->GetChild(i)->gameObject()->name();
        return out.str();
    }
    // Looked up by name because a button's place in uiBonusAds changes as offers come and go.
    UILGamePlayBonusItem* Button(const std::string& name) const {
        for (const auto& ref : hud->uiBonusAds)
            if (ref->gameObject()->name() == name) return ref.Get();
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }

    LGamePlay* hud = nullptr;
};

TEST_F(HudTest, OfferedBonusListRotatesWithItsDisplayOrder) {
    // Two orders are tracked. A button that is withdrawn, or reused because the list is full,
    // moves to the end of uiBonusAds and to the front of its siblings. Taking a free button moves
    // nothing, and neither does clearing everything.
    struct Case {
        const char* name;
        std::vector<std::string> steps; // "+TYPE" offers, "-BUTTON" withdraws, "timed"/"all" clears
        const char* list;
        const char* display;
        const char* first; // GetBonusAdsUI
    };
    // The full-list row, traced: HEART, BOOM and EXP_X2 fill buttons 1, 2 and 3. IMMORTAL finds
    // none free and takes the head of the list, button 1, giving list 2 3 1 and display 1 2 3.
    // LEVEL_MAX then takes button 2, giving list 3 1 2 and display 2 1 3. In the timed row, button
    // 2 moves first and button 3 after it, so the list ends as 1 2 3 again while the display reads
    // 3 2 1.
    const std::vector<Case> cases = {
        {"free buttons fill in list order",
         {"+HEART", "+BOOM"},
         "BonusAd1:HEART BonusAd2:BOOM BonusAd3:-",
         "BonusAd1 BonusAd2 BonusAd3",
         "BonusAd1"},
        {"one offer per type",
         {"+HEART", "+HEART", "+BOOM", "+BOOM"},
         "BonusAd1:HEART BonusAd2:BOOM BonusAd3:-",
         "BonusAd1 BonusAd2 BonusAd3",
         "BonusAd1"},
        {"a full list reuses the longest-offered button",
         {"+HEART", "+BOOM", "+EXP_X2", "+IMMORTAL", "+LEVEL_MAX"},
         "BonusAd3:EXP_X2 BonusAd1:IMMORTAL BonusAd2:LEVEL_MAX",
         "BonusAd2 BonusAd1 BonusAd3",
         "BonusAd3"},
        {"a withdrawn button goes to the end and the front",
         {"+HEART", "+BOOM", "+EXP_X2", "-BonusAd2"},
         "BonusAd1:HEART BonusAd3:EXP_X2 BonusAd2:-",
         "BonusAd2 BonusAd1 BonusAd3",
         "BonusAd1"},
        {"the next offer takes the first free button in list order",
         {"+HEART", "+BOOM", "+EXP_X2", "-BonusAd1", "-BonusAd2", "+IMMORTAL"},
         "BonusAd3:EXP_X2 BonusAd1:IMMORTAL BonusAd2:-",
         "BonusAd2 BonusAd1 BonusAd3",
         "BonusAd3"},
        {"a button no longer in use still goes to the end and the front",
         {"+HEART", "-BonusAd2"},
         "BonusAd1:HEART BonusAd3:- BonusAd2:-",
         "BonusAd2 BonusAd1 BonusAd3",
         "BonusAd1"},
        {"a timed bonus withdraws only timed offers, each to the end and the front",
         {"+HEART", "+EXP_X2", "+IMMORTAL", "timed"},
         "BonusAd1:HEART BonusAd2:- BonusAd3:-",
         "BonusAd3 BonusAd2 BonusAd1",
         "BonusAd1"},
        {"clearing everything keeps the order",
         {"+HEART", "+BOOM", "-BonusAd1", "+EXP_X2", "all"},
         "BonusAd2:- BonusAd3:- BonusAd1:-",
         "BonusAd1 BonusAd2 BonusAd3",
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing empties the buttons but keeps both orders as the previous row left them, which
        // is why the list is sorted and the sibling indexes are set again below.
        hud->ClearBonusAd(true);
        // Back to the template's order for every case.
        std::sort(hud->uiBonusAds.begin(), hud->uiBonusAds.end(),
                  [](const auto& a, const auto& b) { return a->gameObject()->name() < b->gameObject()->name(); });
        // Going up from 0 settles each position for good, since a later move only shifts the
        // siblings behind it.
        for (int i = 0; i < 3; ++i) hud->uiBonusAds[size_t(i)]->transform()->SetSiblingIndex(i);
        for (const std::string& step : c.steps) {
            if (step[0] == '+')
                hud->AddBonusAd(Row(TypeNamed(step.substr(1))));
            else if (step[0] == '-')
                hud->RemoveBonusAd(Button(step.substr(1)));
            else
                hud->ClearBonusAd(step == "all");
        }
        EXPECT_EQ(ListState(), c.list);
        EXPECT_EQ(DisplayOrder(), c.display);
        // Gives the offer that has stood longest, or null when there is none, which the table
        // writes as "none".
        UILGamePlayBonusItem* first = hud->GetBonusAdsUI();
        EXPECT_EQ(first ? first->gameObject()->name() : std::string("none"), c.first);
    }
}

TEST_F(HudTest, OfferedButtonsStackInDisplayOrder) {
    hud->AddBonusAd(Row(BonusType::HEART));
    hud->AddBonusAd(Row(BonusType::BOOM));
    // The list is now 2 3 1, so the next offer goes to button 3 although button 1 is free as well.
    hud->RemoveBonusAd(Button("BonusAd1"));  // BonusAd1 hidden, moved to the front
    hud->AddBonusAd(Row(BonusType::EXP_X2)); // BonusAd3, the first free one in list order
    // The column is laid out during a frame; positions read before it would be those of the
    // earlier arrangement.
    Frames(1);
    auto y = [&](const char* name) {
        return dynamic_cast<Engine::RectTransform*>(Button(name)->transform())->anchoredPosition().y;
    };
    EXPECT_FLOAT_EQ(y("BonusAd2"), 0) << "the hidden first sibling takes no room";
    // Lower on screen means a smaller y, so the second visible button lies below the first.
    EXPECT_LT(y("BonusAd3"), y("BonusAd2"));
}

TEST_F(HudTest, BonusButtonGrantsTheRowItAskedForEvenWhenWithdrawnMeanwhile) {
    hud->AddBonusAd(Row(BonusType::EXP_X2));
    UILGamePlayBonusItem* button = Button("BonusAd1");
    ASSERT_TRUE(button->InUse());
    Press(button->gameObject());
    Frames(1);
    ASSERT_EQ(Showing(), Engine::AdFormat::Rewarded);

    // While the ad plays the offers are cleared and the same button offers something else.
    hud->ClearBonusAd(true);
    // Clearing left the list order alone, so button 1 is again the first free one and the new
    // offer lands on the very button whose ad is playing.
    hud->AddBonusAd(Row(BonusType::HEART));
    ASSERT_EQ(ListState(), "BonusAd1:HEART BonusAd2:- BonusAd3:-");

    Decide(Engine::AdOutcome::Grant);
    EXPECT_EQ(controller->game.curBonusType, BonusType::EXP_X2) << "the bonus that was bought";
    // The bonus lasts ten seconds and Decide runs three frames of 0.1 s, so about 9.7 should
    // remain.
    EXPECT_GT(controller->game.bonusTimeCur.Remaining(), 9);
    EXPECT_EQ(ListState(), "BonusAd1:HEART BonusAd2:- BonusAd3:-") << "the new offer stays";
    EXPECT_TRUE(toasts.empty());
}

TEST_F(HudTest, BonusButtonGrantedWithdrawsItsOwnOffer) {
    hud->AddBonusAd(Row(BonusType::HEART));
    hud->AddBonusAd(Row(BonusType::BOOM));
    Press(Button("BonusAd2")->gameObject());
    Frames(1);
    Decide(Engine::AdOutcome::Grant);
    // The bought offer is withdrawn like any other: its button goes to the end of the list and to
    // the front of the display, while HEART keeps its place.
    EXPECT_EQ(ListState(), "BonusAd1:HEART BonusAd3:- BonusAd2:-");
    EXPECT_EQ(DisplayOrder(), "BonusAd2 BonusAd1 BonusAd3");
}

TEST_F(HudTest, BonusAdNotGrantedKeepsTheOfferAndShowsTheToast) {
    for (Engine::AdOutcome outcome : {Engine::AdOutcome::Decline, Engine::AdOutcome::Fail}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        toasts.clear();
        // On the second pass the offer from the first is still standing, and one offer per type
        // keeps this call from filling another button.
        hud->AddBonusAd(Row(BonusType::EXP_X2));
        // Set before the press, so the ad ends with this outcome without a separate decision.
        ads->Script(outcome);
        Press(Button("BonusAd1")->gameObject());
        Frames(3);
        Frames(15); // the rewarded unit loads again
        EXPECT_EQ(toasts, (std::vector<std::string>{"CHECK INTERNET. PLEASE TRY AGAIN"}));
        EXPECT_EQ(controller->game.curBonusType, BonusType::NONE);
        EXPECT_EQ(ListState(), "BonusAd1:EXP_X2 BonusAd2:- BonusAd3:-");
    }
}

TEST_F(HudTest, FrenzyBannerShowsTheTitleOfItsKindOnly) {
    struct Case {
        int type;
        int title; // index of the one active title, -1 for none
    };
    // Kinds 1 to 4 map to titles 0 to 3, and anything outside that range, negative values
    // included, shows none. The valid kinds come first, so the later rows also prove that the
    // title shown before is switched off.
    const std::vector<Case> cases = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {0, -1}, {5, -1}, {-1, -1}, {100, -1}};
    ASSERT_EQ(hud->goFrenzyWarningTitles.size(), 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        hud->FreenzyShow(static_cast<FrenzyType>(c.type));
        EXPECT_TRUE(hud->goFrenzyWarning->activeSelf()) << "the banner shows even without a title";
        for (int i = 0; i < 4; ++i) EXPECT_EQ(hud->goFrenzyWarningTitles[size_t(i)]->activeSelf(), i == c.title) << i;
    }
}

TEST_F(HudTest, FrenzyBannerAndHitFlashHideThemselvesAfterTheirAnimation) {
    hud->FreenzyShow(FrenzyType::METEOR_RAIN);
    hud->AttackedShow();
    // Six frames are 0.6 s: long enough for the hit flash to end, too short for the banner.
    Frames(6);
    EXPECT_TRUE(hud->goFrenzyWarning->activeSelf());
    EXPECT_FALSE(hud->goAttacked->activeSelf()) << "the flash lasts under a second";
    hud->AttackedShow();
    EXPECT_TRUE(hud->goAttacked->activeSelf()) << "every hit restarts it";
    // Another 4 s, which the banner, up since the start of the test, must not outlast.
    Frames(40);
    EXPECT_FALSE(hud->goFrenzyWarning->activeSelf());
}

TEST_F(HudTest, NumberTexts) {
    struct Case {
        float bonus;
        const char* text;
    };
    // Only a value above zero gives a text, and the test is made before rounding: 0.4 shows "+0%"
    // while 0 shows nothing. A half goes up, so 2.5 becomes 3.
    for (const Case& c :
         std::vector<Case>{{0, ""}, {-5, ""}, {35.4f, "+35%"}, {2.5f, "+3%"}, {0.4f, "+0%"}, {100, "+100%"}}) {
        hud->UpdateExpBonus(c.bonus);
        EXPECT_EQ(hud->txtExpBonus->text, c.text) << c.bonus;
    }
    struct ExpCase {
        double exp;
        const char* text;
    };
    // Below ten thousand the number is written out with a dot between the thousands. Larger ones
    // are shortened to K or M with at most two decimals and no trailing zeros, so 12500 reads
    // "12.5K" and not "12.50K".
    for (const ExpCase& c : std::vector<ExpCase>{{0, "0"}, {9999, "9.999"}, {12500, "12.5K"}, {1234567, "1.23M"}}) {
        hud->UpdateExp(c.exp);
        EXPECT_EQ(hud->txtExp->text, c.text) << c.exp;
    }
}

TEST_F(HudTest, StreakTextChangesAtOnceWhenHiddenAndAtThePulsePeakWhenShown) {
    hud->StreakShow(3);
    EXPECT_TRUE(hud->goStreak->activeSelf());
    EXPECT_EQ(hud->txtStreakX->text, "x3");
    EXPECT_FLOAT_EQ(hud->canvasStreak->alpha, 1);

    // Leaves the streak partly run down, so the full alpha and full bar expected next can only
    // come from StreakShow.
    hud->StreakHide(0.4f);
    hud->StreakUpdate(0.2f);
    hud->StreakShow(4);
    EXPECT_FLOAT_EQ(hud->canvasStreak->alpha, 1);
    EXPECT_FLOAT_EQ(hud->imgStreakProgress->fillAmount, 1);
    // The old number stays until the pulse is at its largest, so the swap is hidden in the
    // movement. A streak that was hidden has no old number to keep, which is why "x3" appeared at
    // once above.
    Frames(1); // 0.1 s into the 0.2 s pulse
    EXPECT_EQ(hud->txtStreakX->text, "x3");
    Frames(2);
    EXPECT_EQ(hud->txtStreakX->text, "x4");
    // By now 0.7 s have passed, well over the length of the pulse, and the text must be back at
    // its normal size.
    Frames(4);
    EXPECT_FLOAT_EQ(hud->txtStreakX->transform()->localScale().x, 1);

    hud->StreakClear();
    EXPECT_FALSE(hud->goStreak->activeSelf());
    EXPECT_FLOAT_EQ(hud->canvasStreak->alpha, 0);
    hud->StreakUpdate(0.7f); // hidden: ignored
    EXPECT_FLOAT_EQ(hud->imgStreakProgress->fillAmount, 1);
}

TEST_F(HudTest, LevelUpByAdButton) {
    hud->ShowLevelUpAd(5);
    EXPECT_TRUE(hud->goLevelUp->activeSelf());
    EXPECT_EQ(hud->txtLevelUp->text, "LV.5");

    ads->Script(Engine::AdOutcome::Decline);
    Press(hud->goLevelUp.Get());
    Frames(3);
    EXPECT_EQ(toasts, (std::vector<std::string>{"CHECK INTERNET. PLEASE TRY AGAIN"}));
    EXPECT_TRUE(hud->goLevelUp->activeSelf()) << "the offer stays";
    EXPECT_EQ(controller->game.level, 1);

    // The declined ad used up the loaded one, and the second press needs another ready or it would
    // end in the toast again.
    Frames(15); // the rewarded unit loads again
    Press(hud->goLevelUp.Get());
    Frames(1);
    EXPECT_EQ(Showing(), Engine::AdFormat::Rewarded);
    Decide(Engine::AdOutcome::Grant);
    // The grant raises the player straight to the level on the button, from 1 to 5, and the button
    // goes with it.
    EXPECT_EQ(controller->game.level, 5);
    EXPECT_FALSE(hud->goLevelUp->activeSelf());
}

TEST_F(HudTest, PauseButtonTogglesTheGame) {
    Press(hud->btSetting->gameObject());
    EXPECT_TRUE(hud->isPause);
    EXPECT_TRUE(hud->goPaused->activeSelf());
    // The flag and the panel change with the press itself, but the time scale is looked at only
    // after a frame has run.
    Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0);
    Press(hud->btSetting->gameObject());
    EXPECT_FALSE(hud->isPause);
    EXPECT_FALSE(hud->goPaused->activeSelf());
    Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(HudTest, HidingTheHudClearsEveryOffer) {
    // Switches on every temporary part of the HUD first, so each check below sees something that
    // was really cleared.
    hud->StreakShow(3);
    hud->BonusShow(BonusType::EXP_X2);
    EXPECT_TRUE(hud->goBonusX2->activeSelf());
    hud->ShowLevelUpAd(4);
    hud->AddBonusAd(Row(BonusType::HEART));
    hud->FreenzyShow(FrenzyType::DINO_BOSS);
    hud->Close();
    Frames(10);
    // The object is kept for the next round instead of being destroyed, so anything left on would
    // be on show when it comes back.
    EXPECT_FALSE(hud->gameObject()->activeSelf()) << "cached";
    EXPECT_FALSE(hud->goStreak->activeSelf());
    EXPECT_FALSE(hud->goBonus->activeSelf());
    EXPECT_FALSE(hud->goLevelUp->activeSelf());
    EXPECT_FALSE(hud->goFrenzyWarning->activeSelf());
    EXPECT_EQ(hud->GetBonusAdsUI(), nullptr);
}

TEST_F(HudTest, HeartsAndKillsFollowTheGame) {
    Frames(1);
    EXPECT_EQ(hud->imgHearts[2]->sprite.path, "UI/Heart");
    // The game's fields are written directly and the HUD is told nothing, so it has to read them
    // itself on the next frame. Heart i is full while i is below hp: with hp 1, index 0 is full
    // and 1 and 2 are empty.
    controller->_dinoMe->hp = 1;
    controller->game.totalKill = 12;
    Frames(1);
    EXPECT_EQ(hud->imgHearts[0]->sprite.path, "UI/Heart");
    EXPECT_EQ(hud->imgHearts[1]->sprite.path, "UI/HeartEmpty");
    EXPECT_EQ(hud->imgHearts[2]->sprite.path, "UI/HeartEmpty");
    EXPECT_EQ(hud->txtKill->text, "12");
}

TEST_F(HudTest, ATappedPickupBoughtByALateAnswerKeepsItsOwnRow) {
    ASSERT_FALSE(controller->bonusItems.empty());
    Dino::BonusItem* item = controller->bonusItems.front().Get();
    ASSERT_NE(item, nullptr);
    item->Init(Row(BonusType::HEART), {3, 0, 2}, {-3, 0, 2}, false);
    // Lowered so that the heart has something to restore; at full health the final check would
    // pass without any grant.
    controller->_dinoMe->hp = 1;
    Frames(1);
    // The row has to be copied at this moment, because the pickup is reused for another kind
    // before the ad answers.
    controller->EatBonusFast(item, /*isClick=*/true); // what a tap on the pickup does
    EXPECT_FALSE(item->InPlay()) << "the pickup leaves at once";
    Frames(1);
    ASSERT_EQ(Showing(), Engine::AdFormat::Rewarded);
    // While the ad is up the same pickup comes back as another kind.
    item->Init(Row(BonusType::EXP_X2), {3, 0, 2}, {-3, 0, 2}, false);
    Decide(Engine::AdOutcome::Grant);
    EXPECT_EQ(controller->_dinoMe->hp, Dino::DinoMe::kHpMax) << "the heart that was bought";
    // Still 1, the plain factor: had the row been read from the pickup after the ad, EXP_X2 would
    // have been granted here and hp would have stayed at 1.
    EXPECT_EQ(controller->game.expBonus, 1) << "not the kind the pickup shows now";
}

} // namespace
} // namespace DinoTest
