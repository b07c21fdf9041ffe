// The results screen with its real template: the roulette's zones and pointer, what each of
// its two buttons pays, the pointer frozen while the get-more ad plays, and no roulette left
// running after either close; the controller's road into it (rating popup, no kills).

#include "RoundFixture.h"

#include "game/screens/GoodJobRoulette.h"
#include "game/screens/LGoodJob.h"
#include "game/screens/LLuckySpin.h"
#include "game/screens/LPopupRate.h"
#include "game/screens/ScreenHelpers.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace DinoTest {
namespace {

using Dino::GoodJobRoulette;
using Dino::LGoodJob;
using Engine::AdOutcome;

// The pointer runs linearly from -220 to 220, so v = 0.2 lies at -220 + 0.2 * 440 = -132. A border
// belongs to the zone on its right: 0.2 already pays 3, while 0.1999 still pays 2.
TEST(GoodJobRouletteTest, ZonesPay23454324AcrossTheStrip) {
    struct Case {
        float v;
        int multiplier;
        float x;
    };
    for (const Case& c :
         {Case{0, 2, -220}, Case{0.2f, 3, -132}, Case{0.35f, 4, -66}, Case{0.45f, 5, -22}, Case{0.55f, 4, 22},
          Case{0.65f, 3, 66}, Case{0.8f, 2, 132}, Case{1, 2, 220}, Case{0.5f, 5, 0}, Case{0.1999f, 2, -132.04f}}) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(GoodJobRoulette::Multiplier(c.v), c.multiplier);
        EXPECT_NEAR(GoodJobRoulette::PointerX(c.v), c.x, 0.01f);
    }
}

// Opens the results for level 7 with a streak of 4. The roulette is already running when a test
// begins, so the pointer's position at that moment is not fixed.
class ResultsTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        results = Show<LGoodJob>("LGoodJob");
        ASSERT_NE(results, nullptr);
        results->Init(7, 4);
        Frames(10); // opened
    }
    float PointerX() const { return results->goWinArrow->transform()->localPosition().x; }
    LGoodJob* results = nullptr;
};

// Ties the drawing to the payout: the right edges of the drawn zones must equal the pointer
// positions where the multiplier changes. They are compared by index, so the zones must also be
// listed from left to right.
TEST_F(ResultsTest, TheStripDrawsTheZonesWhereTheyPay) {
    const Engine::GameObject* strip = results->goWinArrow->parentObject();
    ASSERT_NE(strip, nullptr);
    std::vector<float> edges;
    for (size_t i = 0; i < strip->childCount(); ++i) {
        const Engine::GameObject* child = strip->child(i);
        for (size_t j = 0; j < child->childCount(); ++j) {
            const Engine::GameObject* zone = child->child(j);
            // Searching backwards from position 0 can match only at the start of the name, which
            // makes this a prefix test.
            if (zone->name().rfind("Zone_", 0) != 0) continue;
            const auto* rt = dynamic_cast<const Engine::RectTransform*>(zone->transform());
            edges.push_back(rt->anchoredPosition().x + rt->sizeDelta.x / 2);
        }
    }
    ASSERT_EQ(edges.size(), 7u);
    // Seven zones have six borders between them; only those separate two payouts.
    edges.pop_back(); // the strip's right end
    const std::vector<float> expected{-132, -66, -22, 22, 66, 132};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(edges[i], expected[i]);
}

// The base is 10 gold per level, so level 7 gives 70. RouletStep is called directly to set the
// pointer at a known place: v = 0.3 lies in the zone that pays 3, hence 210.
TEST_F(ResultsTest, LevelSevenPaysSeventyOrItsMultiplesAndTheTextFollowsThePointer) {
    EXPECT_DOUBLE_EQ(results->money, 70);
    EXPECT_EQ(results->txtMoney->text, "70");
    EXPECT_EQ(results->txtLevel->text, "Lv.7");
    EXPECT_EQ(results->txtStreak->text, "4");
    for (const auto& [v, paid] :
         std::vector<std::pair<float, double>>{{0.1f, 140}, {0.3f, 210}, {0.4f, 280}, {0.5f, 350}}) {
        results->RouletStep(v);
        EXPECT_DOUBLE_EQ(results->moneyX, paid);
        EXPECT_EQ(results->txtMoneyX->text, Dino::FormatF0(paid));
    }
}

// The results hold the game at time scale 0. An animation on game time would stand still, so any
// movement shows that the roulette uses real time.
TEST_F(ResultsTest, TheRouletteRunsOnRealTimeOverAPausedGame) {
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    const float before = PointerX();
    Frames(3);
    EXPECT_NE(PointerX(), before);
    EXPECT_GE(PointerX(), -220.0f);
    EXPECT_LE(PointerX(), 220.0f);
}

// The first press ends in a refusal, which must show the toast and set the pointer moving again.
// The second is granted and pays the multiple the pointer had stopped on.
TEST_F(ResultsTest, GetMoreFreezesThePointerPaysWhatWasShownAndLeavesNoTween) {
    Press(results->btGetMore->gameObject());
    const float frozen = PointerX();
    Frames(6);
    EXPECT_EQ(PointerX(), frozen) << "the pointer waits for the ad";
    Decide(AdOutcome::Decline);
    EXPECT_EQ(toasts, std::vector<std::string>{kToast});
    Frames(3);
    EXPECT_NE(PointerX(), frozen) << "a refused ad resumes the roulette";
    Frames(15); // the rewarded unit loads again

    Press(results->btGetMore->gameObject());
    // Read after the press, when the pointer is already frozen; before it, the amount could still
    // change by the next frame.
    const double paid = results->moneyX;
    const double gold = Gold();
    Decide(AdOutcome::Grant);
    EXPECT_FALSE(results->ltSpin.IsActive());
    // The gold and the closing are checked only after this wait, as neither is expected at the
    // moment of the grant.
    Frames(int(0.7 / kDt));
    EXPECT_DOUBLE_EQ(Gold(), gold + paid);
    EXPECT_FALSE(IsShown(Shown<LGoodJob>()));
}

TEST_F(ResultsTest, CollectPaysTheBaseOnceAndStopsTheRoulette) {
    const double gold = Gold();
    // Kept by value, so the tween can still be asked about after the screen has let go of it.
    const int id = results->ltSpin.id();
    Press(results->btClose->gameObject());
    // The listener is called directly to get past the button. Paying twice would give 140 instead
    // of 70.
    results->BtCloseClickListener(); // a second press while it closes
    Frames(5);
    EXPECT_DOUBLE_EQ(Gold(), gold + 70);
    EXPECT_FALSE(Engine::Tween::IsActive(id));
    const float x = PointerX();
    Frames(3);
    EXPECT_EQ(PointerX(), x) << "nothing moves the pointer of the closed screen";
}

// Init on a screen already in use must stop the earlier roulette, or two tweens would move the
// same pointer. Level 3 gives 30, and the text starts at 60, the doubled amount of an end zone.
TEST_F(ResultsTest, AReusedScreenRunsOneRoulette) {
    const int first = results->ltSpin.id();
    results->Init(3, 1);
    EXPECT_FALSE(Engine::Tween::IsActive(first));
    EXPECT_TRUE(results->ltSpin.IsActive());
    EXPECT_DOUBLE_EQ(results->money, 30);
    EXPECT_EQ(results->txtMoneyX->text, "60");
}

// Brings the controller into a running game at level 3, so that EndWithKills() can end it and show
// which screen follows for a given number of kills.
class EndOfGameTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        controller->PrepareGame(false);
        Frames(5);
        Shown<Dino::LLuckySpin>()->Close();
        controller->StartGame(3);
        Frames(5);
    }
    void EndWithKills(int kills) {
        controller->UpdateKill(3, kills);
        controller->EndGame();
        Frames(10);
    }
};

// The results must wait for the popup: they do not exist while it is open and appear only after it
// closes. Closing without a rating still sets isShowRate.
TEST_F(EndOfGameTest, MoreThanTenKillsShowTheRatingPopupOnceBeforeTheResults) {
    EndWithKills(11);
    auto* rate = Shown<Dino::LPopupRate>();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(Shown<LGoodJob>(), nullptr);
    Press(rate->btClose->gameObject());
    Frames(10);
    EXPECT_TRUE(Dino::DatabaseController::_user->isShowRate);
    EXPECT_EQ(Engine::Journal::Get("ad", "UI_LPopupRate_BtSend"), 1);
    EXPECT_NE(Shown<LGoodJob>(), nullptr);
}

// Ten is the border and does not count as more than ten.
TEST_F(EndOfGameTest, TenKillsGoStraightToTheResults) {
    EndWithKills(10);
    EXPECT_EQ(Shown<Dino::LPopupRate>(), nullptr);
    EXPECT_NE(Shown<LGoodJob>(), nullptr);
}

// With no kills there is nothing to pay, so the results are skipped and the player returns to the
// spin.
TEST_F(EndOfGameTest, AGameWithoutKillsGoesBackToTheSpin) {
    EndWithKills(0);
    EXPECT_EQ(Shown<LGoodJob>(), nullptr);
    EXPECT_TRUE(IsShown(Shown<Dino::LLuckySpin>()));
}

} // namespace
} // namespace DinoTest
