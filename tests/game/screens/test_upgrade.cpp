// The upgrade screen with its real template: what it shows for each state of a character,
// paging round both ends, what each buying button does with every ad answer and gold balance
// (and whether the visit still asks for interstitials afterwards), and that paging keeps one
// model on the preview stage.

#include "RoundFixture.h"

#include "game/play/DinoController.h"
#include "game/play/ShopAreaController.h"
#include "game/play/SubCharactor.h"
#include "game/screens/LUpgrade.h"
#include "platform/services/SimulatedAnalytics.h"
#include "sdk/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace DinoTest {
namespace {

using Dino::LUpgrade;
using Engine::AdOutcome;

// Drives the upgrade screen and reads the outcome from its widgets, the save data, the ad journal,
// the analytics log and the preview stage. SetUp opens the screen before a test body runs, so a
// test that then changes the save data has to call ShowChar or Reopen before it looks at the
// widgets. ShowChar redraws one character in place, while Reopen makes a new visit and refreshes
// the shared layer pointer. Mark and a journal reset set the zero point for the later counts of
// events and ads.
class UpgradeTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        Kelvo::AnalyticsManager::serviceInitialized = true; // events reach the analytics stand-in
        Open();
    }
    // Analytics events named `name` logged since Mark().
    void Mark() { eventsMarked = Engine::Services::SimulatedAnalyticsService()->Events().size(); }
    // Starts at the index stored by Mark, so it relies on the log growing at its end. With 3
    // events at the mark and 5 now, the entries at index 3 and 4 are compared.
    int Events(const char* name) const {
        const auto events = Engine::Services::SimulatedAnalyticsService()->Events();
        int n = 0;
        for (size_t i = eventsMarked; i < events.size(); ++i) n += events[i].name == name ? 1 : 0;
        return n;
    }
    // ASSERT ends this function but not its caller. When SetUp is the caller, the fatal failure
    // also keeps the test body from running.
    void Open() {
        layer = Show<LUpgrade>("LUpgrade");
        ASSERT_NE(layer, nullptr);
        Frames(5); // opened: the buttons take input
    }
    // The screen may already be closed, as it is after each round of the buying test, so Close is
    // called only on a shown one. The frames in between let the closing finish before the next
    // visit starts.
    void Reopen() {
        if (IsShown(layer)) layer->Close();
        Frames(5);
        Open();
    }
    // The save entry of `id`: none (percent < 0), unlock progress, or owned at `level`.
    static void SetSkin(int id, double percent, int level = 0) {
        auto& skins = Dino::DatabaseController::_user->skins;
        // Removing the old entry first keeps one entry per id, whatever an earlier case left
        // behind.
        std::erase_if(skins, [id](const Dino::UserSkin& s) { return s.id == id; });
        if (percent < 0) return;
        Dino::UserSkin skin;
        skin.id = id;
        skin.percent = percent;
        skin.level = level;
        skins.push_back(skin);
    }
    static const Dino::UserSkin* Skin(int id) { return Dino::DatabaseController::_user->GetUserSkinById(id); }
    static void SetGold(double gold) { Dino::DatabaseController::_user->gold = gold; }
    // Goes straight to LoadChar, past the paging buttons and the interstitials tied to them.
    void ShowChar(int id) {
        layer->idChar = id;
        layer->LoadChar();
    }
    // Models lent out by the scene's pools (the preview stage's among them).
    static int Borrowed() {
        int n = 0;
        const auto* pools = Engine::FindObjectOfType<Dino::DinoController>(true);
        // -1 tells a scene without the controller from one where nothing is lent out, which counts
        // 0.
        if (!pools) return -1;
        for (const auto& [id, pool] : pools->dinoPools)
            if (pool)
                for (const auto& item : pool->pool)
                    if (item && item->isUsing) ++n;
        return n;
    }
    static const Dino::SubCharactor* OnStage() {
        const Dino::SubCharactor* model = Dino::ShopAreaController::Instance()->subDinoUnlock.Get();
        // An inactive model counts as none, so callers can treat null as an empty stage.
        return model && model->gameObject()->activeInHierarchy() ? model : nullptr;
    }
    // This is also false on an empty stage, so a false result shows an ungreyed model only
    // together with a check of OnStage.
    static bool StageGrey() { return OnStage() && OnStage()->_skeAnim->HasMaterialOverride(); }
    // Counts since the last Journal::Reset. Rewarded ads are journalled under the same "ad" key,
    // so the placement name alone decides what is counted.
    static int Interstitials(const char* placement) { return Engine::Journal::Get("ad", placement); }

    LUpgrade* layer = nullptr;
    size_t eventsMarked = 0;
};

TEST_F(UpgradeTest, ShowsEachStateOfACharacter) {
    struct Case {
        const char* what;
        double percent; // < 0: no save entry
        int level;
        const char* levelText;
        const char* bonus;
        const char* bonusLevel;
        const char* price; // the gold button's text when shown
        bool unlock, upgrade, grey;
        int nextLevel;
        double goldPrice;
    };
    // 1003: bonus 3 % + 0.75 % a level, price 400 + 150 × level, top level 10.
    const Case cases[] = {
        {"no entry", -1, 0, "UNLOCK 0%", "+3% EXP", "", nullptr, true, false, true, 0, 0},
        {"40 %", 40, 0, "UNLOCK 40%", "+3% EXP", "", nullptr, true, false, true, 0, 0},
        {"level 1", 100, 1, "LV.1  >>>  LV.2", "+3% EXP", "+1% EXP", "550", false, true, false, 2, 550},
        {"level 3", 100, 3, "LV.3  >>>  LV.4", "+5% EXP", "+1% EXP", "850", false, true, false, 4, 850},
        {"levelMax", 100, 10, "LEVEL MAX", "+10% EXP", "", nullptr, false, false, false, 0, 0},
        {"above levelMax", 100, 12, "LEVEL MAX", "+11% EXP", "", nullptr, false, false, false, 0, 0},
    };
    // Bonuses are shown in whole percents: level 3 gives 3 + 0.75 × 2 = 4.5, shown as +5%, and
    // level 10 gives 9.75, shown as +10%. The step of 0.75 itself shows as +1%. The bonus is not
    // capped at the top level, so level 12 gives 11.25, shown as +11%. The price follows the level
    // owned now: at level 3 it is 400 + 150 × 3 = 850.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSkin(1003, c.percent, c.level);
        ShowChar(1003);
        EXPECT_EQ(layer->txtLevel->text, c.levelText);
        EXPECT_EQ(layer->txtBonusExp->text, c.bonus);
        EXPECT_EQ(layer->txtBonusLevel->text, c.bonusLevel);
        // Rows without a price expect the gold button to be hidden, so its text is left unchecked.
        if (c.price) {
            EXPECT_EQ(layer->txtUpgradeGold->text, c.price);
        }
        EXPECT_EQ(Active(layer->goBtUnlockAds), c.unlock);
        EXPECT_EQ(Active(layer->goBtUpgradeAds), c.upgrade);
        EXPECT_EQ(Active(layer->goBtUpgradeGold), c.upgrade);
        EXPECT_EQ(Active(layer->goBonusLevel), c.upgrade);
        // The maxed label takes the place of the buttons, so it is expected only when a row has
        // neither an unlock nor an upgrade.
        EXPECT_EQ(Active(layer->goMaxed), !c.unlock && !c.upgrade);
        EXPECT_EQ(layer->nextLevel, c.nextLevel);
        EXPECT_DOUBLE_EQ(layer->goldPrice, c.goldPrice);
        // This has to be an ASSERT, because the lines below dereference the model.
        ASSERT_NE(OnStage(), nullptr);
        EXPECT_EQ(OnStage()->id, 1003);
        EXPECT_EQ(OnStage()->_skeAnim->CurrentAnimation(0), "Move");
        EXPECT_EQ(StageGrey(), c.grey);
    }
}

TEST_F(UpgradeTest, TheTotalCountsOwnedCharactersAtTheirLevels) {
    SetSkin(1001, 100, 3); // 1 + 0.5 × 2 = 2
    SetSkin(2001, 100, 1); // 5
    SetSkin(1002, 60);     // locked: nothing
    // SetUp opened the screen before these entries existed. A new visit works the total out from
    // them: 2 + 5 + 0 = 7.
    Reopen();
    EXPECT_EQ(layer->txtBonusExpTotal->text, "Total: +7% EXP");
}

TEST_F(UpgradeTest, PagingWrapsAtBothEndsOfBothLooks) {
    struct Case {
        int from;
        bool next;
        int to;
    };
    // The ids 1001 to 1011 and 2001 to 2011 form one ring: next from 1011 gives 2001, and back
    // from 1001 gives 2011. The last two rows are plain steps inside one look.
    for (const Case& c : {Case{1001, false, 2011}, Case{2011, true, 1001}, Case{1011, true, 2001},
                          Case{2001, false, 1011}, Case{1005, true, 1006}, Case{2005, false, 2004}}) {
        SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " back"));
        ShowChar(c.from);
        Press(c.next ? layer->goBtNext.Get() : layer->goBtBack.Get());
        EXPECT_EQ(layer->idChar, c.to);
        ASSERT_NE(OnStage(), nullptr);
        EXPECT_EQ(OnStage()->id, c.to);
    }
}

TEST_F(UpgradeTest, AVisitStartsOnTheFirstCharacterThenOnTheLastShown) {
    EXPECT_EQ(layer->idChar, 1001);
    // The first step back wraps round, so the walk is 2011, 2010, 2009.
    for (int i = 0; i < 3; ++i) Press(layer->goBtBack.Get());
    EXPECT_EQ(layer->idChar, 2009);
    Reopen();
    EXPECT_EQ(layer->idChar, 2009);
    EXPECT_EQ(OnStage()->id, 2009);
}

TEST_F(UpgradeTest, BuyingButtonsByAdAnswerAndGold) {
    enum class Handler { UnlockAd, UpgradeAd, UpgradeGold };
    struct Case {
        Handler handler;
        std::optional<AdOutcome> ad; // the rewarded ad's answer; none for gold
        double gold;
    };
    std::vector<Case> cases;
    // Ads cost no gold, yet each answer is tried with both balances to show that the balance
    // neither blocks nor changes what an ad gives. 849 is one short of the price and 850 meets it
    // exactly. This makes 2 × 3 × 2 = 12 ad cases, and the loop below adds 2 for gold.
    for (Handler h : {Handler::UnlockAd, Handler::UpgradeAd})
        for (AdOutcome a : {AdOutcome::Grant, AdOutcome::Decline, AdOutcome::Fail})
            for (double gold : {849.0, 850.0}) cases.push_back({h, a, gold});
    for (double gold : {849.0, 850.0}) cases.push_back({Handler::UpgradeGold, std::nullopt, gold});

    for (const Case& c : cases) {
        // An empty optional never equals a value, so this is false for the gold cases. A level
        // bought with gold therefore still leaves the visit its interstitials.
        const bool granted = c.ad == AdOutcome::Grant;
        SCOPED_TRACE(std::to_string(static_cast<int>(c.handler)) + " ad " +
                     (c.ad ? std::to_string(static_cast<int>(*c.ad)) : "-") + " gold " + std::to_string(c.gold));
        // 1003 at 40 % (to unlock) or owned at level 3 (the next level costs 850).
        SetSkin(1003, c.handler == Handler::UnlockAd ? 40 : 100, c.handler == Handler::UnlockAd ? 0 : 3);
        SetGold(c.gold);
        // The new visit opens on the character held in idChar, so this picks 1003 for it.
        layer->idChar = 1003;
        Reopen();
        // The counters are cleared once the screen is open, so nothing from the previous case or
        // from the opening is counted.
        Engine::Journal::Reset();
        Mark();
        toasts.clear();

        const Engine::Ref<Engine::GameObject> button = c.handler == Handler::UnlockAd    ? layer->goBtUnlockAds
                                                       : c.handler == Handler::UpgradeAd ? layer->goBtUpgradeAds
                                                                                         : layer->goBtUpgradeGold;
        Press(button.Get());
        Frames(1);
        if (c.ad) {
            ASSERT_EQ(Showing(), Engine::AdFormat::Rewarded);
            EXPECT_EQ(Engine::Journal::Get(
                          "ad", c.handler == Handler::UnlockAd ? "LUpgrade_BtUnlockAd" : "LUpgrade_BtUpgradeAd"),
                      1);
            Decide(*c.ad);
            Frames(2);
        }

        const Dino::UserSkin* skin = Skin(1003);
        ASSERT_NE(skin, nullptr);
        const bool bought = c.ad ? granted : c.gold >= 850;
        switch (c.handler) {
            case Handler::UnlockAd:
                EXPECT_DOUBLE_EQ(skin->percent, granted ? 100 : 40);
                EXPECT_EQ(skin->level, granted ? 1 : 0);
                EXPECT_EQ(layer->txtLevel->text, granted ? "LV.1  >>>  LV.2" : "UNLOCK 40%");
                EXPECT_EQ(StageGrey(), !granted);
                EXPECT_EQ(Events("ad_upgrade_unlockskin"), granted ? 1 : 0);
                EXPECT_DOUBLE_EQ(Gold(), c.gold);
                break;
            case Handler::UpgradeAd:
                EXPECT_EQ(skin->level, granted ? 4 : 3);
                EXPECT_EQ(Events("ad_upgrade_levelup"), granted ? 1 : 0);
                EXPECT_DOUBLE_EQ(Gold(), c.gold);
                break;
            case Handler::UpgradeGold:
                EXPECT_EQ(skin->level, bought ? 4 : 3);
                // 850 − 850 leaves 0, while a balance of 849 must stay whole.
                EXPECT_DOUBLE_EQ(Gold(), bought ? 0 : c.gold);
                EXPECT_EQ(Events("gold_upgrade"), bought ? 1 : 0);
                break;
        }
        if (c.handler != Handler::UnlockAd) {
            EXPECT_EQ(layer->txtLevel->text, bought ? "LV.4  >>>  LV.5" : "LV.3  >>>  LV.4");
            // SetSkin does not set bonusExp, so an entry without a purchase still reads 0. Buying
            // level 4 stores the unrounded 3 + 0.75 × 3 = 5.25.
            EXPECT_FLOAT_EQ(skin->bonusExp, bought ? 5.25f : 0.0f);
        }
        const char* toast = c.ad ? (granted ? nullptr : kToast) : (bought ? nullptr : "NOT ENOUGHT GOLD");
        // Comparing the whole list also catches a toast shown twice or one shown after a
        // successful purchase.
        EXPECT_EQ(toasts, toast ? std::vector<std::string>{toast} : std::vector<std::string>{});
        EXPECT_TRUE(IsShown(layer)) << "buying never closes the screen";

        // A granted ad spares the rest of the visit its interstitials.
        const int later = granted ? 0 : 1;
        for (const auto& [object, placement] :
             {std::pair{layer->goBtNext, "UI_LUpgrade_BtNext"}, std::pair{layer->goBtBack, "UI_LUpgrade_BtBack"}}) {
            Press(object.Get());
            Frames(1);
            // An open ad has to be answered before the next button can be pressed. After a granted
            // ad none comes up, so there is nothing to decide.
            if (Showing()) Decide(AdOutcome::Decline);
            EXPECT_EQ(Interstitials(placement), later) << placement;
        }
        Press(layer->btClose->gameObject());
        Frames(1);
        if (Showing()) Decide(AdOutcome::Decline);
        EXPECT_EQ(Interstitials("UI_LUpgrade_BtNoThank"), later);
        Frames(15); // closed; the rewarded unit loads again
        EXPECT_FALSE(IsShown(layer));
    }
}

TEST_F(UpgradeTest, UpgradeButtonsDoNothingWithoutALevelToBuy) {
    // A press that reaches a hidden button (a stale click) must not reset a maxed character.
    SetSkin(1003, 100, 10);
    // Far more gold than any price here, so a short balance cannot be the reason that nothing is
    // bought.
    SetGold(10000);
    ShowChar(1003);
    ASSERT_EQ(layer->nextLevel, 0);
    layer->BtUpgradeGoldClickListener();
    layer->BtUpgradeAdClickListener();
    Frames(2);
    EXPECT_EQ(Showing(), std::nullopt);
    EXPECT_EQ(Skin(1003)->level, 10);
    EXPECT_DOUBLE_EQ(Gold(), 10000);
}

TEST_F(UpgradeTest, PageTurnsKeepOneModelOnStageAndCloseGivesItBack) {
    layer->Close();
    Frames(5);
    // Counted while the screen is closed, so models lent out elsewhere belong to the baseline and
    // the preview is the one extra.
    const int before = Borrowed();
    ASSERT_GE(before, 0) << "the scene has model pools";
    Open();
    // Two steps forward and one back make a net 334 pages onward over 1000 presses, so the walk
    // crosses the ends of the ring again and again. A model not returned on a page turn would
    // raise the count.
    for (int i = 0; i < 1000; ++i) Press((i % 3 == 2 ? layer->goBtBack : layer->goBtNext).Get());
    EXPECT_EQ(Borrowed(), before + 1);
    layer->Close();
    Frames(5);
    EXPECT_EQ(Borrowed(), before);
    EXPECT_EQ(OnStage(), nullptr);
}

} // namespace
} // namespace DinoTest
