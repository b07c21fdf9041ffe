// The in-play popups with their real templates, answered through the gameplay controller
// where it decides what happens: the revive offer, the breakthrough (ad, gold, decline), the
// character unlock and the bonus offer, with ads granted, declined or failing.

#include "ScreensFixture.h"

#include "game/screens/LBonusSelect.h"
#include "game/screens/LBreakthrough.h"
#include "game/screens/LGameOver.h"
#include "game/screens/LGamePlay.h"
#include "game/screens/LUnlockChar.h"

#include <gtest/gtest.h>

namespace DinoTest {
namespace {

using Dino::BonusType;
using Dino::DataBonusRate;
using Engine::AdOutcome;

constexpr const char* kToast = "CHECK INTERNET. PLEASE TRY AGAIN";

// Puts each test into a running game, so that popups act on real game state. A test either lets
// the controller open the popup, through GameOver() or CompleteLevel(), or shows the layer itself
// and passes its own callback to Init(). Ads are answered in two ways: ads->Script() fixes the
// outcome before the press, Decide() answers an ad that is already showing.
class PopupTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        controller->PrepareGame(false);
        controller->StartGame(1);
        Frames(3);
    }
    // EXP that completes level 1 exactly.
    void CompleteLevel() {
        // The missing EXP is divided by the bonus because ExpAdd() applies it again. With expMax
        // 100, exp 40 and expBonus 2 it passes 30, which counts as the missing 60.
        controller->ExpAdd((controller->game.expMax - controller->game.exp) / controller->game.expBonus);
    }
    static bool Active(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }
    static bool IsShown(const ZuSdk::ZuLayer* layer) { return layer && layer->gameObject()->activeSelf(); }
    double Gold() const { return Dino::DatabaseController::_user->gold; }
    void SetGold(double gold) {
        // UpdateGold() takes a difference, so going from 50 to 299 passes 249. A failed ASSERT
        // here leaves this helper but not the calling test.
        Dino::DatabaseController::Instance()->UpdateGold(gold - Gold());
        ASSERT_DOUBLE_EQ(Gold(), gold);
    }
};

TEST_F(PopupTest, GameOverOffersWhatIsLeftOfTheRevives) {
    struct Case {
        int reviveMax;
        int reviveCount;
        double totalKill;
        bool last, revive, replay;
        const char* back; // decline caption while a revive is offered
    };
    // A revive is offered while reviveCount is below reviveMax. The "last" mark also needs more
    // than one revive in total: 2 of 3 used sets it, 0 of 1 does not. A null caption marks the
    // rows without an offer, where the text is not checked.
    const std::vector<Case> cases = {
        {1, 0, 5, false, true, false, "NO, THANKS"},    // one revive only: never "last"
        {1, 1, 5, false, false, true, nullptr},         // used: replay only
        {3, 2, 4, true, true, false, "NO, THANKS"},     // the last of three
        {3, 1, 0, false, true, false, "TAP TO REPLAY"}, // nothing eaten
        {100, 0, 11, false, true, false, "NO, THANKS"}, {0, 0, 2, false, false, true, nullptr},
    };
    auto* layer = Show<Dino::LGameOver>("LGameOver");
    ASSERT_NE(layer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reviveMax << "/" << c.reviveCount << "/" << c.totalKill);
        Kelvo::RemoteConfig::CONFIG.reviveMax = c.reviveMax;
        // One layer serves all cases, so a caption left by the previous row could pass by
        // accident; the placeholder makes Init() write it each time.
        layer->txtBack->SetText("?");
        layer->Init(7, c.reviveCount, c.totalKill, [](bool) {});
        EXPECT_EQ(layer->txtLevel->text, "Lv.7");
        EXPECT_EQ(Active(layer->goReviveLast), c.last);
        EXPECT_EQ(Active(layer->goBtRevive), c.revive);
        EXPECT_EQ(Active(layer->goBtNoThank), c.revive);
        EXPECT_EQ(Active(layer->goBtReplay), c.replay);
        if (c.back) {
            EXPECT_EQ(layer->txtBack->text, c.back);
        }
    }
}

TEST_F(PopupTest, ReviveAdGrantedRevivesOtherwiseTheOfferStays) {
    struct Case {
        AdOutcome outcome;
        bool revived;
    };
    // The granted case comes first and leaves reviveCount at 1. The 0 expected in the later cases
    // therefore also shows that StartGame() clears it.
    for (const Case& c :
         {Case{AdOutcome::Grant, true}, Case{AdOutcome::Decline, false}, Case{AdOutcome::Fail, false}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        toasts.clear();
        controller->StartGame(1);
        controller->GameOver();
        auto* layer = Shown<Dino::LGameOver>();
        ASSERT_TRUE(IsShown(layer));
        Frames(5);
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0) << "paused under the popup";
        // Scripted before the press, so the ad gets its answer during the following frames without
        // a Decide() call.
        ads->Script(c.outcome);
        Press(layer->goBtRevive.Get());
        Frames(5);
        EXPECT_EQ(Dino::GamePlayController::isPlaying, c.revived);
        EXPECT_EQ(controller->game.reviveCount, c.revived ? 1 : 0);
        EXPECT_EQ(IsShown(layer), !c.revived);
        EXPECT_EQ(toasts, c.revived ? std::vector<std::string>{} : std::vector<std::string>{kToast});
        if (c.revived) {
            EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
            EXPECT_GT(controller->game.immortalTime.Remaining(), 0) << "the revive shield";
        } else {
            layer->Close(); // leave the offer for the next case
            Frames(5);
        }
        Frames(15); // the rewarded unit loads again
    }
}

TEST_F(PopupTest, DecliningTheReviveEndsTheGameWithAnInterstitialUnlessTheRatingFollows) {
    struct Case {
        double kills;
        bool rated;
        bool interstitial;
    };
    // The rating follows when it has not been shown yet and the kills exceed 10, and it takes the
    // place of the interstitial. So 3 kills bring the ad, 11 unrated bring the rating, and 11
    // already rated bring the ad again.
    for (const Case& c : {Case{3, false, true}, Case{11, false, false}, Case{11, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.kills << " kills, rated " << c.rated);
        Dino::DatabaseController::_user->isShowRate = c.rated;
        // The lifetime count grows from case to case, by 3, then 11, then 11, so each case
        // compares against its own starting value.
        const double lifetimeKills = Dino::DatabaseController::_user->totalKill;
        controller->StartGame(1);
        // Set after StartGame(), so it belongs to the new game, and before GameOver(), because the
        // popup decides about the rating from it.
        controller->game.totalKill = c.kills;
        controller->GameOver();
        auto* layer = Shown<Dino::LGameOver>();
        ASSERT_TRUE(IsShown(layer));
        EXPECT_EQ(layer->showRate, !c.rated && c.kills > 10);
        Frames(5);
        // Allowed in the rating case too: a missing ad then means that the popup held it back, not
        // that none could be shown.
        AllowInterstitial();
        Press(layer->goBtNoThank.Get());
        Frames(1);
        EXPECT_EQ(Showing().has_value(), c.interstitial);
        if (c.interstitial) {
            EXPECT_EQ(Showing(), Engine::AdFormat::Interstitial);
            // Takes the interstitial off the screen. The game has to end although the ad was
            // declined.
            Decide(AdOutcome::Decline);
        }
        Frames(10);
        EXPECT_FALSE(Dino::GamePlayController::isPlaying);
        EXPECT_FALSE(IsShown(layer));
        EXPECT_DOUBLE_EQ(Dino::DatabaseController::_user->totalKill, lifetimeKills + c.kills) << "the game ended";
        Frames(15);
    }
}

TEST_F(PopupTest, ReplayButtonEndsTheGameWhenNoReviveIsLeft) {
    Kelvo::RemoteConfig::CONFIG.reviveMax = 0;
    // Also the expected lifetime total at the end, since the user starts this test without any
    // kills.
    controller->game.totalKill = 4;
    controller->GameOver();
    auto* layer = Shown<Dino::LGameOver>();
    ASSERT_TRUE(IsShown(layer));
    ASSERT_TRUE(Active(layer->goBtReplay));
    Frames(5);
    Press(layer->goBtReplay.Get());
    Frames(10);
    EXPECT_FALSE(IsShown(layer));
    EXPECT_FALSE(Dino::GamePlayController::isPlaying);
    EXPECT_DOUBLE_EQ(Dino::DatabaseController::_user->totalKill, 4) << "the game ended";
}

TEST_F(PopupTest, BreakthroughPriceAndGoldPurchase) {
    auto* layer = Show<Dino::LBreakthrough>("LBreakthrough");
    ASSERT_NE(layer, nullptr);
    // Calls are counted apart from the value, because a second answer of true would leave the flag
    // looking the same.
    int answers = 0;
    bool answer = false;
    layer->Init(12, 15, [&](bool bought) {
        ++answers;
        answer = bought;
    });
    EXPECT_EQ(layer->txtLevel->text, "LV.12  ->  LV.15");
    EXPECT_EQ(layer->txtGoldPrice->text, "300");
    EXPECT_DOUBLE_EQ(layer->goldPrice, 300);
    Frames(5);

    // One gold short of the price. The refusal has to come before the charge and before the
    // callback, and it leaves the popup open for another try.
    SetGold(299);
    Press(layer->btGold->gameObject());
    EXPECT_EQ(toasts, (std::vector<std::string>{"NOT ENOUGHT GOLD"}));
    EXPECT_DOUBLE_EQ(Gold(), 299) << "nothing charged";
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(IsShown(layer));

    // Exactly the price is enough, and it leaves 0.
    SetGold(300);
    Press(layer->btGold->gameObject());
    Press(layer->btGold->gameObject()); // a second press while it closes
    EXPECT_DOUBLE_EQ(Gold(), 0);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(answer);
}

TEST_F(PopupTest, DeclinedBreakthroughLevelsUpPaysTenGoldAndOffersTheJumpOnTheHud) {
    // Starting above zero tells 10 gold added, 50 + 10 = 60, from a balance simply set to 10.
    SetGold(50);
    CompleteLevel();
    auto* layer = Shown<Dino::LBreakthrough>();
    ASSERT_TRUE(IsShown(layer));
    // The controller's level is still 1 while the offer is open. The label starts from the level
    // just earned, 2, and ends three above it, 5.
    EXPECT_EQ(layer->txtLevel->text, "LV.2  ->  LV.5");
    Frames(5);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0);
    AllowInterstitial();
    Press(layer->btClose->gameObject());
    Frames(1);
    EXPECT_EQ(Showing(), Engine::AdFormat::Interstitial);
    Decide(AdOutcome::Decline);
    Frames(5);
    EXPECT_EQ(controller->game.level, 2);
    EXPECT_DOUBLE_EQ(Gold(), 60);
    auto* hud = Shown<Dino::LGamePlay>();
    ASSERT_NE(hud, nullptr);
    // Declining grants the earned level and leaves the jump available on the HUD, with the same
    // target as in the popup.
    EXPECT_TRUE(hud->goLevelUp->activeSelf());
    EXPECT_EQ(hud->txtLevelUp->text, "LV.5");
    EXPECT_FALSE(IsShown(layer));
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(PopupTest, BreakthroughAdGrantedJumpsThreeLevels) {
    // The refusal has to come first because it leaves the offer open for the second pass, while
    // the grant closes it. The grant takes the game from 1 to 5: the earned level plus three more.
    for (AdOutcome outcome : {AdOutcome::Decline, AdOutcome::Grant}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        // On the second pass the popup is still open, and completing the level again would add EXP
        // twice.
        if (!Shown<Dino::LBreakthrough>()) CompleteLevel();
        auto* layer = Shown<Dino::LBreakthrough>();
        ASSERT_TRUE(IsShown(layer));
        Frames(5);
        Press(layer->btOk->gameObject());
        Frames(1);
        EXPECT_EQ(Showing(), Engine::AdFormat::Rewarded);
        Decide(outcome);
        Frames(5);
        if (outcome == AdOutcome::Decline) {
            EXPECT_EQ(toasts, (std::vector<std::string>{kToast}));
            EXPECT_TRUE(IsShown(layer)) << "the offer stays";
            EXPECT_EQ(controller->game.level, 1);
            // Gives the rewarded unit time to load again; without it the next press might find no
            // ad to show.
            Frames(15);
        } else {
            EXPECT_EQ(controller->game.level, 5);
            EXPECT_FALSE(IsShown(layer));
            EXPECT_FALSE(Shown<Dino::LGamePlay>()->goLevelUp->activeSelf());
        }
    }
}

TEST_F(PopupTest, OverlappingPopupsKeepTheGamePausedUntilTheLastCloses) {
    CompleteLevel();
    auto* breakthrough = Shown<Dino::LBreakthrough>();
    // Shown over the breakthrough, so two layers hold the pause together. If each closing popup
    // simply set the time scale back to 1, the game would run on underneath the one that remains.
    auto* bonus = Show<Dino::LBonusSelect>("LBonusSelect");
    ASSERT_TRUE(IsShown(breakthrough) && IsShown(bonus));
    DataBonusRate row;
    row.bonusType = BonusType::HEART;
    bonus->Init(row, [](bool) {});
    Frames(5);
    Press(bonus->btClose->gameObject());
    Frames(5);
    EXPECT_FALSE(IsShown(bonus));
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0) << "the breakthrough is still open";
    Press(breakthrough->btClose->gameObject());
    Frames(5);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(PopupTest, UnlockProgressShowsTheButtonsOfItsState) {
    // The cast allows a change in the controller's own table. It has to happen before step is
    // copied from the row below, so that both carry the 12.5.
    auto* row = const_cast<Dino::DataCharactor*>(controller->_data->GetCharactorDataById(2003));
    ASSERT_NE(row, nullptr);
    row->bonusExpBase = 12.5f; // shown in the plain number format
    auto* layer = Show<Dino::LUnlockChar>("LUnlockChar");
    ASSERT_NE(layer, nullptr);
    Frames(5);
    ASSERT_FLOAT_EQ(Engine::Time::timeScale(), 0);

    // UpdateSkin() adds to the stored progress, so 40 here and 60 later make 100. percentPer is
    // set to the size of the same step, while the label shows the total: after the step of 60 it
    // reads 100%.
    Dino::DatabaseController::Instance()->UpdateSkin(2003, 40);
    Dino::DataCharactor step = *row;
    step.percentPer = 40;
    layer->LoadChar(2003, step);
    EXPECT_EQ(layer->txtPercent->text, "40%");
    EXPECT_EQ(layer->txtBonusExp->text, "+12.5% EXP");
    EXPECT_TRUE(Active(layer->goBtUnlockAds));
    EXPECT_TRUE(Active(layer->goBtNoThank));
    EXPECT_FALSE(Active(layer->goBtUnlockNomal));
    // LoadChar() starts the picture empty and the following frames fill it, so the 0.4 cannot be
    // checked right after the call.
    EXPECT_FLOAT_EQ(layer->imgCharBlack->fillAmount, 0);
    Frames(6); // real time, under the pause
    EXPECT_FLOAT_EQ(layer->imgCharBlack->fillAmount, 0.4f);

    Dino::DatabaseController::Instance()->UpdateSkin(2003, 60);
    step.percentPer = 60;
    // The same open layer is loaded again, so the ad and decline buttons shown at 40% have to be
    // hidden again and the plain unlock button takes their place.
    layer->LoadChar(2003, step);
    EXPECT_EQ(layer->txtPercent->text, "100%");
    EXPECT_FALSE(Active(layer->goBtUnlockAds));
    EXPECT_FALSE(Active(layer->goBtNoThank));
    EXPECT_TRUE(Active(layer->goBtUnlockNomal));
    Frames(6);
    EXPECT_FLOAT_EQ(layer->imgCharBlack->fillAmount, 1);

    Press(layer->goBtUnlockNomal.Get());
    Frames(5);
    EXPECT_FALSE(IsShown(layer));
    EXPECT_FALSE(Active(layer->goBtUnlockNomal)) << "hidden with the layer";
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(PopupTest, UnlockByAdCompletesTheCharacterAndFeedsTheRunningGame) {
    const Dino::DataCharactor* row = controller->_data->GetCharactorDataById(2005);
    ASSERT_NE(row, nullptr);
    // A character without an EXP bonus could not raise expBonusAll, and the comparison at the end
    // would mean nothing.
    ASSERT_GT(row->bonusExpBase, 0);
    auto* layer = Show<Dino::LUnlockChar>("LUnlockChar");
    // Stores one ordinary step of progress, which leaves the rest up to 100 for the ad.
    Dino::DatabaseController::Instance()->UpdateSkin(2005, row->percentPer);
    layer->LoadChar(2005, *row);
    Frames(5);
    // Read after the stored step, so the rise measured later comes from the ad alone.
    const float before = controller->game.expBonusAll;
    Press(layer->goBtUnlockAds.Get());
    Frames(1);
    EXPECT_EQ(Showing(), Engine::AdFormat::Rewarded);
    Decide(AdOutcome::Grant);
    Frames(5);
    const Dino::UserSkin* skin = Dino::DatabaseController::_user->GetUserSkinById(2005);
    ASSERT_NE(skin, nullptr);
    EXPECT_DOUBLE_EQ(skin->percent, 100);
    EXPECT_GT(controller->game.expBonusAll, before);
    EXPECT_FALSE(IsShown(layer));
}

TEST_F(PopupTest, BonusOfferAnswersOnceAndKeepsTheOfferWhenTheAdFails) {
    DataBonusRate row;
    row.bonusType = BonusType::EXP_X2;
    row.time = 10;
    row.desc = "Double EXP for {0} seconds";
    auto* layer = Show<Dino::LBonusSelect>("LBonusSelect");
    // The list records both how often the offer answered and with what. The callback refers to it,
    // so it has to outlive the layer's use of it.
    std::vector<bool> answers;
    layer->Init(row, [&](bool bought) { answers.push_back(bought); });
    EXPECT_EQ(layer->txtDesc->text, "Double EXP for 10 seconds");
    Frames(5);

    Press(layer->btOk->gameObject());
    Frames(1);
    EXPECT_EQ(Showing(), Engine::AdFormat::Rewarded);
    Decide(AdOutcome::Fail);
    EXPECT_EQ(toasts, (std::vector<std::string>{kToast}));
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(IsShown(layer));

    Frames(15);
    Press(layer->btOk->gameObject());
    Frames(1);
    Decide(AdOutcome::Grant);
    Frames(5);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_FALSE(IsShown(layer));

    // The granted offer has closed the layer, so the decline needs a new Show() and an Init() with
    // its own callback.
    layer = Show<Dino::LBonusSelect>("LBonusSelect");
    answers.clear();
    layer->Init(row, [&](bool bought) { answers.push_back(bought); });
    Frames(5);
    AllowInterstitial();
    // Two presses without a frame between them must still give a single false.
    Press(layer->btClose->gameObject());
    Press(layer->btClose->gameObject());
    Frames(1);
    EXPECT_EQ(Showing(), Engine::AdFormat::Interstitial);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

} // namespace
} // namespace DinoTest
