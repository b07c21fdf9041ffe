// The gold tree with its real template, on the local clock in UTC: the offer of each day's row,
// the stage drawings while it grows and when they change, ripeness from either the countdown
// or the last look, harvests over midnight and twice a day, a clock put back, the return from
// the background, and what each button pays with ads granted or refused.

#include "RoundFixture.h"

#include "framework/app/ZuGameConfig.h"
#include "framework/services/ZuLocalTime.h"
#include "game/screens/LMainMenu.h"
#include "game/screens/LTreeGold.h"
#include "game/screens/ScreenHelpers.h"
#include "game/screens/TreeGrowth.h"
#include "tests/support/UtcTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace DinoTest {
namespace {

using Dino::LTreeGold;
using Engine::AdOutcome;

// Toasts are compared whole, so this has to match the game's text to the letter.
constexpr const char* kTreeToast = "Check INTERNET. Please try again!";

using TestSupport::UtcMs;

TEST(TreeGrowthTest, SaplingForTheFirstHalfLeafyTreeForTheSecondLookingAgainWhenItChanges) {
    struct Case {
        double left, time;
        int stage;
        float recheck;
    };
    // A tree of 600 s changes its drawing with 300 s left. With 500 left it is a sapling and the
    // next look is due in 500 − 300 = 200 s; with 200 left it is leafy and ripe in 200 s. Exactly
    // 300 left already counts as leafy. A growing time of 0 gives a ripe tree whatever is left,
    // with a look after 1 s.
    for (const Case& c : {Case{500, 600, Dino::kTreeSapling, 200}, Case{200, 600, Dino::kTreeGrowing, 200},
                          Case{600, 600, Dino::kTreeSapling, 300}, Case{300, 600, Dino::kTreeGrowing, 300},
                          Case{0.5, 600, Dino::kTreeGrowing, 0.5f}, Case{5, 0, Dino::kTreeRipe, 1}}) {
        SCOPED_TRACE(c.left);
        const Dino::TreeGrowth g = Dino::GrowingTree(c.left, c.time);
        EXPECT_EQ(g.stage, c.stage);
        EXPECT_FLOAT_EQ(g.recheckAfter, c.recheck);
    }
}

// Fixes the time zone and pins the wall clock, so that planting times, countdowns and day changes
// come out the same on every machine. Time moves only when a test advances or pins the clock again
// or calls Run.
class TreeTest : public RoundFixture {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string, because the pointer from getenv may no longer hold after setenv.
        // An unset variable is kept apart from an empty one so that TearDown can restore either.
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the new zone. Both calls come before the base SetUp, so
        // nothing there works with the machine's own zone.
        tzset();
        RoundFixture::SetUp();
        AnalyticsUp();
        // Noon leaves room on both sides: putting the clock back an hour or planting minutes ago
        // stays within the same day, and the day's row does not reset by accident.
        Engine::WallClock::Pin(UtcMs(2024, 3, 15, 12, 0));
        table = &controller->_data->treeDatas;
        // The tests read rows 0 to 2 of the table without further checks.
        ASSERT_GE(table->times.size(), 3u);
    }
    // The game is torn down while the zone is still UTC; only then does the machine's own setting
    // return.
    void TearDown() override {
        RoundFixture::TearDown();
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A reference to the live user's tree, so assigning to it changes what the layer reads at its
    // next opening. Take a copy to compare against later.
    Dino::UserTree& Tree() { return Dino::DatabaseController::_user->userTree; }
    // A tree of `time` seconds planted `ago` seconds before now.
    void Planted(double ago, double time, double gold = 150, int index = 0) {
        // The planting time is stored as local text, as the game keeps it. Planted(100, 600) at
        // 12:00:00 stores 11:58:20 and leaves 500 s to grow.
        Tree() = {index, gold, time,
                  ZuSdk::ZuLocalTime::Format(
                      Engine::WallClock::ToLocal(Engine::WallClock::NowUnixMs() - int64_t(ago * 1000)))};
    }
    LTreeGold* Open() {
        LTreeGold* layer = Show<LTreeGold>("LTreeGold");
        Frames(6); // opened
        return layer;
    }
    // The one growth drawing shown, or −1 when none or several are.
    static int Stage(const LTreeGold* layer) {
        int shown = -1;
        for (size_t i = 0; i < layer->goTrees.size(); ++i) {
            if (!Active(layer->goTrees[i])) continue;
            // A second active drawing makes the result −1, so comparing with one stage also proves
            // that the others are hidden.
            if (shown >= 0) return -1;
            shown = int(i);
        }
        return shown;
    }
    // The state of an empty plot: both ways to plant are offered, with no harvest button and no
    // countdown.
    static bool Offering(const LTreeGold* layer) {
        return Active(layer->goBtPriceGold) && Active(layer->goBtPriceFree) && !Active(layer->goBtCollect) &&
               !Active(layer->goBtBonusAd) && !Active(layer->zuCountdown->gameObject());
    }
    // The state of a full-grown tree: both ways to harvest are offered, with no plant button for
    // gold and no countdown.
    static bool Ripe(const LTreeGold* layer) {
        return Stage(layer) == Dino::kTreeRipe && Active(layer->goBtCollect) && Active(layer->goBtBonusAd) &&
               !Active(layer->goBtPriceGold) && !Active(layer->zuCountdown->gameObject());
    }
    static std::string Countdown(const LTreeGold* layer) { return layer->zuCountdown->txtCountDown->text; }
    std::string OfferText(int row) const {
        return "Plant a tree for " + Dino::FormatF0(table->GetTime(row) / 60.0) + " minutes to get " +
               Dino::FormatF0(table->GetReward(row));
    }
    // Runs `seconds` of frames with the wall clock moving along.
    void Run(double seconds) {
        // The wall clock follows the frames from its present time and is pinned again where it
        // arrives, so that later calls to Frames do not move it.
        Engine::WallClock::FollowFrameTime(Engine::WallClock::NowUnixMs());
        // The half rounds to the nearest frame; plain truncation could lose one when the division
        // falls just short of a whole number.
        Frames(int(seconds / kDt + 0.5));
        Engine::WallClock::Pin(Engine::WallClock::NowUnixMs());
    }
    // UpdateGold takes a change and not a total: to go from 250 to 100 it is given −150.
    void SetGold(double gold) { Dino::DatabaseController::Instance()->UpdateGold(gold - Gold()); }

    const Dino::DataTree* table = nullptr;

private:
    std::optional<std::string> savedTz_;
};

TEST_F(TreeTest, AnEmptyPlotOffersTheRowOfTheDaysHarvestsAndThelastRowPastTheEnd) {
    const int last = int(table->times.size()) - 1;
    // The day's harvest count picks the row, and counts beyond the table stay on its last one.
    for (const auto& [index, row] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {last + 3, last}}) {
        SCOPED_TRACE(index);
        // A growing time of 0 means that nothing is planted. The date has to be today's, since a
        // tree from another day sends the count back to 0.
        Tree() = {index, 0, 0, ZuSdk::ZuLocalTime::Now()}; // harvested today
        LTreeGold* layer = Open();
        EXPECT_EQ(Stage(layer), Dino::kTreeEmpty);
        EXPECT_TRUE(Offering(layer));
        EXPECT_TRUE(Active(layer->txtDesc->gameObject()));
        EXPECT_FALSE(Active(layer->txtGold->gameObject()));
        EXPECT_FALSE(Active(layer->txtWait->gameObject()));
        EXPECT_EQ(layer->txtDesc->text, OfferText(row));
        EXPECT_EQ(layer->txtPrice->text, Dino::FormatF0(table->GetPrice(row)));
        // The layer's own time and gold are checked beside the texts, so the labels cannot differ
        // from the row it holds.
        EXPECT_FLOAT_EQ(layer->time, table->GetTime(row));
        EXPECT_FLOAT_EQ(layer->gold, table->GetReward(row));
        layer->Close();
        Frames(6);
    }
}

TEST_F(TreeTest, TheMenusTreeButtonOpensTheTree) {
    // An hour before the pinned clock, set before the menu loads its tree button. The value is
    // static, so the test puts it back to 0 at its end.
    ZuSdk::ZuGameConfig::timeInstall = float(Engine::WallClock::NowUnixSeconds() - 3600);
    auto* menu = Shown<Dino::LMainMenu>();
    ASSERT_NE(menu, nullptr);
    menu->LoadTreeGold();
    Press(menu->btTreeGold->gameObject());
    Frames(6);
    EXPECT_TRUE(IsShown(Shown<LTreeGold>()));
    ZuSdk::ZuGameConfig::timeInstall = 0;
}

TEST_F(TreeTest, AGrowingTreeShowsItsStageAndChangesItWhenTheNextStageIsDue) {
    struct Case {
        double ago;
        int stage;
        const char* countdown;
        int next; // the drawing 200 s later
    };
    // After 100 s of 600 there are 500 left, shown as 08:20, and the half is 200 s away. After 400
    // s there are 200 left, shown as 03:20, until the tree is ripe. Both rows therefore change 200
    // s after opening.
    for (const Case& c : {Case{100, Dino::kTreeSapling, "08:20", Dino::kTreeGrowing},
                          Case{400, Dino::kTreeGrowing, "03:20", Dino::kTreeRipe}}) {
        SCOPED_TRACE(c.ago);
        Planted(c.ago, 600);
        LTreeGold* layer = Open();
        EXPECT_EQ(Stage(layer), c.stage);
        EXPECT_EQ(layer->txtGold->text, "+150");
        EXPECT_TRUE(Active(layer->txtWait->gameObject()));
        EXPECT_FALSE(Active(layer->txtDesc->gameObject()));
        EXPECT_FALSE(Active(layer->goBtPriceGold) || Active(layer->goBtCollect));
        EXPECT_EQ(Countdown(layer), c.countdown);
        // 199 s and then 2 more put one check a second before the change and the other a second
        // after it.
        Run(199);
        EXPECT_EQ(Stage(layer), c.stage) << "not before it is due";
        Run(2);
        EXPECT_EQ(Stage(layer), c.next);
        if (c.next == Dino::kTreeRipe) {
            EXPECT_TRUE(Ripe(layer));
        }
        Run(30);
        EXPECT_EQ(Stage(layer), c.next) << "and it stays";
        layer->Close();
        Frames(6);
    }
}

TEST_F(TreeTest, TheRipeTreeStaysWhicheverOfTheLastLookAndTheCountdownComesFirst) {
    for (bool lookFirst : {true, false}) {
        SCOPED_TRACE(lookFirst);
        Planted(590, 600);
        LTreeGold* layer = Open();
        ASSERT_EQ(Stage(layer), Dino::kTreeGrowing);
        // Moves the clock to the moment of ripeness without running frames, so neither the
        // countdown nor the pending look fires by itself and the test can call them in either
        // order.
        Engine::WallClock::Advance(10);
        if (lookFirst) {
            layer->ShowTreePlant();
            EXPECT_TRUE(Ripe(layer));
            layer->OnCountDownComplete();
        } else {
            layer->OnCountDownComplete();
            EXPECT_TRUE(Ripe(layer));
            layer->ShowTreePlant();
        }
        EXPECT_TRUE(Ripe(layer));
        EXPECT_EQ(layer->txtXGold->text, "x" + Dino::FormatNumber(table->bonus));
        // The look planned at opening was due after 10 s, so 20 s of frames are enough for it to
        // come.
        Run(20); // nothing pending draws a growing tree over it
        EXPECT_TRUE(Ripe(layer));
        layer->Close();
        Frames(6);
    }
}

TEST_F(TreeTest, TheCountdownWidensFromMinutesToHours) {
    // Below an hour the text has minutes and seconds; from exactly 3600 s on it gains the hours.
    for (const auto& [left, text] : std::vector<std::pair<double, std::string>>{
             {599, "09:59"}, {59, "00:59"}, {3600, "01:00:00"}, {5400, "01:30:00"}}) {
        SCOPED_TRACE(left);
        Planted(0, left);
        LTreeGold* layer = Open();
        EXPECT_EQ(Countdown(layer), text);
        layer->Close();
        Frames(6);
    }
}

TEST_F(TreeTest, ATreePlantedBeforeMidnightIsHarvestedAfterItAndTheDayStartsAtRowZero) {
    Engine::WallClock::Pin(UtcMs(2024, 3, 14, 23, 59));
    Planted(0, table->GetTime(1), table->GetReward(1), 1);
    // Eleven minutes after planting. They have to cover the growing time of row 1, or the tree is
    // not ripe here and the assert below stops the test.
    Engine::WallClock::Pin(UtcMs(2024, 3, 15, 0, 10));
    LTreeGold* layer = Open();
    ASSERT_TRUE(Ripe(layer)) << "still collectable the next day";
    const double gold = Gold();
    Press(layer->goBtCollect.Get());
    Frames(2);
    // Pays the reward kept with the tree, that of row 1, though the new day starts at row 0. The
    // count becomes 0 and not 2, because the tree was planted the day before.
    EXPECT_DOUBLE_EQ(Gold(), gold + table->GetReward(1));
    EXPECT_EQ(Tree().index, 0);
    EXPECT_TRUE(Offering(layer));
    EXPECT_EQ(layer->txtDesc->text, OfferText(0));
    EXPECT_EQ(AnalyticsEvents("free_treegold_collect"), 1);
}

TEST_F(TreeTest, TheFirstPlantOfANewDayUsesRowZeroThoughTheMenuStayedOpenOverMidnight) {
    Engine::WallClock::Pin(UtcMs(2024, 3, 14, 23, 50));
    Tree() = {2, 0, 0, ZuSdk::ZuLocalTime::Now()}; // two harvests yesterday, nothing planted
    Engine::WallClock::Pin(UtcMs(2024, 3, 15, 0, 5));
    LTreeGold* layer = Open();
    // Opening the layer is enough to reset the count; nothing has to be planted or harvested
    // first.
    EXPECT_EQ(Tree().index, 0);
    EXPECT_EQ(layer->txtDesc->text, OfferText(0));
    SetGold(1000);
    Press(layer->goBtPriceGold.Get());
    EXPECT_DOUBLE_EQ(Tree().time, table->GetTime(0));
    EXPECT_DOUBLE_EQ(Tree().gold, table->GetReward(0));
}

TEST_F(TreeTest, TwoHarvestsInADayMoveTheOfferTwoRowsOn) {
    // Exactly the price, so a balance equal to the price must be accepted and leave 0.
    SetGold(table->GetPrice(0));
    LTreeGold* layer = Open();
    Press(layer->goBtPriceGold.Get()); // for gold
    EXPECT_DOUBLE_EQ(Gold(), 0);
    // The clock jumps past the growing time and the countdown's end is called by hand, which
    // spares running all those frames.
    Engine::WallClock::Advance(table->GetTime(0));
    layer->OnCountDownComplete();
    Press(layer->goBtCollect.Get());
    EXPECT_EQ(Tree().index, 1);
    EXPECT_EQ(layer->txtDesc->text, OfferText(1));

    Frames(15);                        // the rewarded unit has loaded
    Press(layer->goBtPriceFree.Get()); // for an ad
    Decide(AdOutcome::Grant);
    EXPECT_TRUE(layer->isRewarded);
    EXPECT_DOUBLE_EQ(Tree().gold, table->GetReward(1));
    Engine::WallClock::Advance(table->GetTime(1));
    layer->OnCountDownComplete();
    Frames(15);
    // Read just before the harvest, so that the earlier plant and harvest play no part in the sum
    // below.
    const double gold = Gold();
    Press(layer->goBtBonusAd.Get()); // × bonus for an ad
    Decide(AdOutcome::Grant);
    EXPECT_DOUBLE_EQ(Gold(), gold + double(table->GetReward(1)) * table->bonus);
    EXPECT_EQ(Tree().index, 2);
    EXPECT_EQ(layer->txtDesc->text, OfferText(2));
    // Two plants and two harvests, each paid in a different way, so each event has to be sent
    // exactly once.
    for (const char* event :
         {"gold_treegold_plant", "free_treegold_collect", "ad_treegold_plant", "ad_treegold_collect"})
        EXPECT_EQ(AnalyticsEvents(event), 1) << event;
}

TEST_F(TreeTest, AClockPutBackNeverLeavesMoreThanTheGrowingTime) {
    Planted(100, 600);
    // The tree was planted at 11:58:20 and the clock now says 11:00:00, 3500 s earlier. Plain
    // subtraction would leave 600 + 3500 = 4100 s, or 01:08:20; the time left is capped at the
    // full 600 s instead.
    Engine::WallClock::Advance(-3600);
    LTreeGold* layer = Open();
    EXPECT_EQ(Countdown(layer), "10:00");
    EXPECT_EQ(Stage(layer), Dino::kTreeSapling);
}

TEST_F(TreeTest, BackFromTheBackgroundTheTreeShowsTheTimeSpentAway) {
    Planted(100, 600);
    LTreeGold* layer = Open();
    ASSERT_EQ(Stage(layer), Dino::kTreeSapling);
    runtime().SetPaused(true);
    // 100 s before and 400 s away make 500 of 600, which leaves 01:40 and a leafy tree. Only one
    // frame runs after the return, so the new drawing has to come from the return itself and not
    // from the look planned at opening.
    Engine::WallClock::Advance(400);
    runtime().SetPaused(false);
    Frames(1);
    EXPECT_EQ(Stage(layer), Dino::kTreeGrowing);
    EXPECT_EQ(Countdown(layer), "01:40");
}

TEST_F(TreeTest, RefusedAdsAndMissingGoldChangeNothing) {
    struct Case {
        const char* name;
        bool ripe; // press a harvest button, else a plant button
        bool ad;   // the ad button
        AdOutcome outcome;
        double gold; // gold owned before
        const char* toast;
    };
    const double price = table->GetPrice(1);
    // With a price of 0 the first row would start from −1 gold and would not test a balance that
    // falls short.
    ASSERT_GT(price, 0);
    for (const Case& c : {Case{"plant, gold short", false, false, AdOutcome::Grant, price - 1, "NOT ENOUGHT GOLD"},
                          Case{"plant ad declined", false, true, AdOutcome::Decline, 0, kTreeToast},
                          Case{"plant ad failed", false, true, AdOutcome::Fail, 0, kTreeToast},
                          Case{"harvest ad declined", true, true, AdOutcome::Decline, 0, kTreeToast}}) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        // Planted 700 s ago with 600 s to grow, so the tree is ripe as soon as the layer opens.
        if (c.ripe)
            Planted(700, 600, 400, 1);
        else
            Tree() = {1, 0, 0, ZuSdk::ZuLocalTime::Now()};
        // A copy, since Tree() returns the live object, which would always equal itself.
        const Dino::UserTree before = Tree();
        SetGold(c.gold);
        LTreeGold* layer = Open();
        // Gives the rewarded ad time to load, so the refusal comes from the chosen outcome and not
        // from a missing ad.
        Frames(15);
        Press((c.ripe ? layer->goBtBonusAd : c.ad ? layer->goBtPriceFree : layer->goBtPriceGold).Get());
        if (c.ad) Decide(c.outcome);
        // Comparing the whole list also rules out a second toast.
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
        EXPECT_DOUBLE_EQ(Gold(), c.gold);
        EXPECT_EQ(Tree().index, before.index);
        EXPECT_DOUBLE_EQ(Tree().gold, before.gold);
        EXPECT_EQ(Dino::TextOf(Tree().lastPlant), Dino::TextOf(before.lastPlant));
        EXPECT_FALSE(layer->isRewarded);
        layer->Close();
        Frames(6);
    }
}

TEST_F(TreeTest, BackShowsAnInterstitialUnlessAPlantAdWasWatched) {
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        Engine::Journal::Reset();
        Tree() = {0, 0, 0, ""};
        LTreeGold* layer = Open();
        Frames(15);
        if (watched) {
            Press(layer->goBtPriceFree.Get());
            Decide(AdOutcome::Grant);
        }
        // Allowed in both passes, so when no interstitial comes the reason is the watched plant ad
        // and not a general block.
        AllowInterstitial();
        Press(layer->btBack->gameObject());
        Frames(6);
        EXPECT_EQ(Engine::Journal::Get("ad", "UI_LTreeGold_BtBack"), watched ? 0 : 1);
        EXPECT_FALSE(IsShown(Shown<LTreeGold>()));
        Decide(AdOutcome::Decline); // the interstitial, if one showed
    }
}

TEST_F(TreeTest, AHarvestAdGrantedAfterTheTreeWasCollectedPaysNothingMore) {
    Planted(700, 600, 400, 1);
    LTreeGold* layer = Open();
    Frames(15);
    Press(layer->goBtBonusAd.Get()); // the ad is up
    // Read with the ad still up and nothing paid yet, so the sum below covers both the plain
    // harvest and the ad's answer.
    const double gold = Gold();
    // Called directly instead of through the button, because the ad is still open at this point.
    layer->BtCollectClickListener(); // collected meanwhile
    Decide(AdOutcome::Grant);
    // Only the plain 400 is paid. The late grant finds the tree already harvested, so it adds no
    // bonus and the count goes from 1 to 2, not 3.
    EXPECT_DOUBLE_EQ(Gold(), gold + 400);
    EXPECT_EQ(Tree().index, 2) << "one harvest moves the row on once";
}

} // namespace
} // namespace DinoTest
