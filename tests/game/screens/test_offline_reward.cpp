// The offline reward with its real template: the controller's offer after an hour away, the
// label, bar and gold for times away below, at and beyond the 8-hour mark, the loading mark of
// the ad button, what each button pays, and the restarted period written at once.

#include "RoundFixture.h"

#include "framework/services/FileHelper.h"
#include "framework/services/ZuLocalTime.h"
#include "game/screens/LOfflineReward.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace DinoTest {
namespace {

using Dino::LOfflineReward;
using Engine::AdOutcome;

// Open() bypasses the controller: it shows the layer and hands it a time away directly, so a test
// can choose the seconds without touching the stored sign-out. Ago() and Saved() serve the other
// path, through the sign-out text in the user record and the file on disk.
class OfflineTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        AnalyticsUp();
    }
    LOfflineReward* Open(float seconds) {
        LOfflineReward* layer = Show<LOfflineReward>("LOfflineReward");
        if (!layer) return nullptr;
        layer->Init(seconds);
        Frames(6); // opened
        return layer;
    }
    // Gives the local time text for that many seconds before the wall clock's now, ready to be
    // stored as a sign-out. Ago(3600) is the clock minus 3,600,000 ms.
    static std::string Ago(double seconds) {
        return ZuSdk::ZuLocalTime::Format(
            Engine::WallClock::ToLocal(Engine::WallClock::NowUnixMs() - int64_t(seconds * 1000)));
    }
    Dino::UserData& User() { return *Dino::DatabaseController::_user; }
    // The record as the save file on disk holds it.
    static Dino::UserData Saved() {
        // A file that cannot be loaded is read as empty text, which avoids dereferencing an empty
        // optional; the kind check then tells whether a record came out. It is an EXPECT because
        // ASSERT cannot be used in a function that returns a value.
        const std::optional<std::string> text = ZuSdk::FileHelper::LoadTextFromFile("user.dino");
        Dino::UserDataReadResult read = Dino::ReadUserData(text ? *text : "");
        EXPECT_EQ(read.kind, Dino::UserDataReadResult::Kind::Record) << read.error;
        return read.record;
    }
};

TEST_F(OfflineTest, TheGameOffersTheRewardFromAnHourAway) {
    // The refused case runs first, so Shown() cannot find a layer left over from an offer.
    for (const auto& [away, offered] : std::vector<std::pair<double, bool>>{{3599, false}, {3600, true}}) {
        SCOPED_TRACE(away);
        User().lastSignout = Ago(away);
        Engine::SceneManager::LoadSceneAsync("GamePlay"); // the game scene starts again
        Frames(20);
        auto* layer = Shown<LOfflineReward>();
        EXPECT_EQ(IsShown(layer), offered);
        if (offered) {
            EXPECT_EQ(layer->txtTime->text, "1h/8h");
        }
    }
}

TEST_F(OfflineTest, TheLabelAndBarStopAtEightHoursTheGoldDoesNot) {
    struct Case {
        float seconds;
        const char* time;
        float fill;
        const char* money;
        double moneyBonus;
    };
    // The gold follows 50 per hour: 8400 s is 2.333 h, shown as 2.3h, with a fill of 8400 / 28800
    // and 116.67 gold rounded to 117. The tripled amount drops its fraction instead: 8100 s gives
    // 337.5 and is held as 337, and 8400 s is expected at 349, just under the exact 350. 72000 s
    // is 20 h, so gold reaches 1000 while the label stays at 8h. A negative time and NaN count as
    // zero.
    for (const Case& c : {Case{3600, "1h/8h", 0.125f, "50", 150}, Case{3599, "1h/8h", 0.12497f, "50", 149},
                          Case{10800, "3h/8h", 0.375f, "150", 450}, Case{8400, "2.3h/8h", 0.29167f, "117", 349},
                          Case{9000, "2.5h/8h", 0.3125f, "125", 375}, Case{8100, "2.3h/8h", 0.28125f, "113", 337},
                          Case{72000, "8h/8h", 1, "1000", 3000}, Case{-60, "0h/8h", 0, "0", 0},
                          Case{std::numeric_limits<float>::quiet_NaN(), "0h/8h", 0, "0", 0}}) {
        SCOPED_TRACE(c.seconds);
        LOfflineReward* layer = Open(c.seconds);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->txtTime->text, c.time);
        // The table holds rounded fractions, so an exact comparison would fail: 3599 / 28800 is
        // 0.124965, written as 0.12497.
        EXPECT_NEAR(layer->imgProgress->fillAmount, c.fill, 1e-4);
        EXPECT_EQ(layer->txtMoney->text, c.money);
        EXPECT_EQ(layer->txtAdBonus->text, "X3");
        EXPECT_DOUBLE_EQ(layer->moneyBonus, c.moneyBonus);
        layer->Close();
        Frames(6);
    }
}

TEST_F(OfflineTest, CollectingPaysOnceAndTheSaveHoldsTheGoldWithTheNewPeriod) {
    struct Case {
        const char* name;
        bool ad;
        double paid;
        const char* event;
    };
    for (const Case& c : {Case{"collect", false, 150, "collect_offline_reward"},
                          Case{"collect for an ad", true, 450, "ad_offline_reward"}}) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that one event means one payment. The ad count after the loop
        // therefore sees the second case alone.
        Engine::Journal::Reset();
        User().lastSignout = Ago(10800);
        // Read anew in each case, because the 150 from the first is still there when the second
        // starts.
        const double gold = Gold();
        LOfflineReward* layer = Open(10800);
        Frames(15);
        Press((c.ad ? layer->btCollectAd : layer->btCollect)->gameObject());
        if (c.ad) Decide(AdOutcome::Grant);
        // Calling the handler directly bypasses the button, so the layer itself has to refuse the
        // second payment, also when the first came through the ad.
        layer->BtCollectClickListener(); // a late second press
        EXPECT_DOUBLE_EQ(Gold(), gold + c.paid);
        EXPECT_EQ(AnalyticsEvents(c.event), 1);
        Frames(1); // the frame's save
        const Dino::UserData saved = Saved();
        EXPECT_DOUBLE_EQ(saved.gold, gold + c.paid);
        EXPECT_EQ(Dino::TextOf(saved.lastSignout), ZuSdk::ZuLocalTime::Now()) << "paid with the new period";
        Frames(6);
        EXPECT_FALSE(IsShown(Shown<LOfflineReward>()));
    }
    EXPECT_EQ(Engine::Journal::Get("ad", "LOfflineReeward_BtBonus"), 1);
}

TEST_F(OfflineTest, ARefusedAdPaysNothingAndKeepsTheOffer) {
    for (AdOutcome outcome : {AdOutcome::Decline, AdOutcome::Fail}) {
        // The whole list is compared below, so a toast left from the first refusal would fail the
        // second.
        toasts.clear();
        const double gold = Gold();
        LOfflineReward* layer = Open(10800);
        Frames(15);
        Press(layer->btCollectAd->gameObject());
        Decide(outcome);
        EXPECT_EQ(toasts, std::vector<std::string>{"Check INTERNET. Please try again!"});
        EXPECT_DOUBLE_EQ(Gold(), gold);
        EXPECT_TRUE(IsShown(Shown<LOfflineReward>()));
        layer->Close();
        Frames(6);
    }
}

TEST_F(OfflineTest, ClosingItAnyWayRestartsThePeriodOnDiskAtOnce) {
    User().lastSignout = Ago(10800);
    // Puts the three-hour-old sign-out on disk first, so that a match with Now() later proves a
    // new write.
    Dino::DatabaseController::Instance()->SaveUser();
    LOfflineReward* layer = Open(10800);
    // Moves the clock between opening and closing; a period stamped at opening would no longer
    // equal Now().
    Engine::WallClock::Advance(5);
    layer->Close();
    Frames(6);
    EXPECT_EQ(Dino::TextOf(Saved().lastSignout), ZuSdk::ZuLocalTime::Now());
    EXPECT_DOUBLE_EQ(Saved().gold, 0);
}

TEST_F(OfflineTest, TheAdButtonShowsItsLoadingMarkUntilARewardedAdIsReady) {
    LOfflineReward* layer = Open(10800);
    Frames(15);
    ASSERT_TRUE(Kelvo::KelvoAdsSdk::IsRewardedReady());
    EXPECT_FALSE(Active(layer->goLoadingAd));
    Press(layer->btCollectAd->gameObject());
    Decide(AdOutcome::Decline); // the unit is used up and loads again
    ASSERT_FALSE(Kelvo::KelvoAdsSdk::IsRewardedReady());
    layer->Init(10800);
    Frames(1);
    EXPECT_TRUE(Active(layer->goLoadingAd));
    EXPECT_TRUE(FramesUntil([&] { return Kelvo::KelvoAdsSdk::IsRewardedReady(); }, 5));
    // Readiness can change after the layer has done its work for a frame, so it gets one more to
    // hide the mark.
    Frames(1);
    EXPECT_FALSE(Active(layer->goLoadingAd));
}

} // namespace
} // namespace DinoTest
