// The lucky spin and the level start with their real templates: the segment choice, the wheel's
// stop on the chosen segment from any angle, the template's rules, taps while spinning, the
// hand-over to the level start and its answers.

#include "RoundFixture.h"

#include "game/screens/LLevelStart.h"
#include "game/screens/LLuckySpin.h"
#include "game/screens/SpinChoice.h"
#include "game/screens/SpinWheel.h"
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace DinoTest {
namespace {

using Dino::ChooseSpinSegment;
using Dino::LLevelStart;
using Dino::LLuckySpin;
using Dino::SpinDraw;
using Engine::AdOutcome;

// Degrees in [0, 360).
float Wrap(float degrees) {
    // fmod keeps the sign of its input: -45 stays -45 and needs the extra turn below to become
    // 315.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360;
    // An angle a rounding error short of a full turn becomes 0; otherwise 359.9995 and 0 would
    // look almost 360 degrees apart to EXPECT_NEAR.
    return d >= 359.999f ? 0 : d;
}

// With weights 20, 30, 50 the running sums are 20, 50, 100. A draw of 10 gives segment 0, and 20
// gives segment 1 because the sum must be greater than the draw. If no sum exceeds the draw, these
// cases expect segment 1. Up to 10 kills the last segment is certain; from 11 to 199 the draw's
// other flag picks the second to last; an empty list gives 0.
TEST(SpinChoiceTest, WeightsPickTheFirstRunningSumAboveTheDrawAndNewPlayersGetTheLastSegments) {
    const std::vector<float> rates{20, 30, 50};
    const std::vector<float> short_{20, 30, 40}; // sums to 90
    struct Case {
        std::vector<float> rates;
        double totalKill;
        SpinDraw draw;
        int segment;
    };
    const std::vector<Case> cases = {
        {rates, 200, {10, false}, 0},  {rates, 200, {20, false}, 1}, {rates, 200, {99.9f, false}, 2},
        {rates, 200, {100, false}, 1}, // the sum never exceeds 100
        {short_, 300, {95, false}, 1}, // weights below 100, r above their sum
        {short_, 300, {89, false}, 2}, {rates, 5, {10, true}, 2},    {rates, 10, {10, true}, 2},
        {rates, 11, {10, false}, 2},   {rates, 11, {10, true}, 1},   {rates, 199, {99, true}, 1},
        {rates, 199, {99, false}, 2},  {rates, 200, {10, true}, 0}, // 200 kills: by the weights
        {{100}, 200, {10, false}, 0},  {{}, 5, {10, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rates.size() << " segments, " << c.totalKill << " kills, r " << c.draw.r
                                        << ", other " << c.draw.other);
        // The 200 passed here is where the weights take over: at 199 kills the flag still decides,
        // at 200 the draw r does.
        EXPECT_EQ(ChooseSpinSegment(c.rates, c.totalKill, 200, c.draw), c.segment);
    }
}

// Starts from the spin that PrepareGame opens, and keeps its wheel at hand because the tests
// follow a spin by polling the wheel's spinning flag.
class SpinTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        controller->PrepareGame(false);
        Frames(10);
        spin = Shown<LLuckySpin>();
        ASSERT_NE(spin, nullptr);
        wheel = spin->spinWheel.Get();
        ASSERT_NE(wheel, nullptr);
    }
    bool Spinning() const { return wheel->spinning; }
    LLuckySpin* spin = nullptr;
    Dino::SpinWheel* wheel = nullptr;
};

TEST_F(SpinTest, TheTemplateAgreesWithItself) {
    const size_t n = spin->prizes.size();
    ASSERT_GE(n, 2u);
    ASSERT_EQ(spin->prizeRates.size(), n);
    // Were the sum lower, high draws would match no segment and land on the fallback, as 95 does
    // against weights of 90 in SpinChoiceTest.
    EXPECT_FLOAT_EQ(std::accumulate(spin->prizeRates.begin(), spin->prizeRates.end(), 0.0f), 100);
    EXPECT_FLOAT_EQ(wheel->anglePerItem, 360.0f / float(n));
    ASSERT_FALSE(wheel->animationCurves.empty());
    for (Engine::Ease curve : wheel->animationCurves) {
        SCOPED_TRACE(Engine::EaseName(curve));
        // Decelerating: ahead of linear throughout, never past the end, never backwards.
        float last = 0;
        // The samples stop before 1, because v > t and v <= 1 cannot both hold at the end of the
        // curve.
        for (float t = 0.05f; t < 1; t += 0.05f) {
            const float v = Engine::EaseValue(curve, t);
            EXPECT_GT(v, t);
            EXPECT_LE(v, 1.0f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
    ASSERT_EQ(spin->goSegments.size(), n);
    ASSERT_EQ(spin->txtSegments.size(), n);
    for (size_t k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(spin->txtSegments[k]->text, "Lv." + std::to_string(spin->prizes[k]));
        // Segments are laid out in the negative direction, one step each. With eight of them,
        // segment 1 would sit at -45, which Wrap turns into 315.
        EXPECT_NEAR(Wrap(spin->goSegments[k]->transform()->localEulerAngles().z), Wrap(-float(k) * wheel->anglePerItem),
                    0.01f);
        EXPECT_TRUE(spin->imgSegments[k]->sprite) << "the species icon of the level";
    }
}

// A spin must end with the chosen segment under the pointer wherever the wheel stood before. The
// third round leaves the angle alone, so it also covers a wheel that has already been spun.
TEST_F(SpinTest, EveryItemStopsUnderThePointerFromAnyAngle) {
    const int n = int(spin->prizes.size());
    for (int item = 0; item < n; ++item) {
        for (int from = 0; from < 3; ++from) { // 0°, 37°, and where the last spin stopped
            SCOPED_TRACE(testing::Message() << "item " << item << " from " << from);
            if (from < 2) wheel->transform()->SetLocalEulerAngles({0, 0, from == 0 ? 0.0f : 37.0f});
            int done = 0;
            wheel->StartSpin(item, [&done] { ++done; });
            ASSERT_TRUE(Spinning());
            ASSERT_TRUE(FramesUntil([&] { return !Spinning(); }, 3.5));
            Frames(2);
            EXPECT_EQ(done, 1);
            EXPECT_GE(wheel->randomTime, 4);
            EXPECT_LE(wheel->randomTime, 6);
            const float z = wheel->transform()->localEulerAngles().z;
            // The wheel draws randomTime anew for a spin, so the expected angle is worked out from
            // the value it actually used.
            EXPECT_NEAR(Wrap(z), Wrap(wheel->StopAngle(wheel->randomTime, item)), 0.01f);
            // The segment at the pointer (0° in the wheel's parent) is the one paid.
            const float at = Wrap(z + spin->goSegments[size_t(item)]->transform()->localEulerAngles().z);
            // Rounding can leave the segment slightly to either side of 0, so values just under
            // 360 are accepted as well.
            EXPECT_TRUE(at < 0.01f || at > 359.99f) << at;
        }
    }
}

// Follows one spin from the tap to the level start: the buttons give way to the disabled one,
// further taps do nothing, and the level offered is the prize of the segment chosen at the first
// tap.
TEST_F(SpinTest, ASpinTakesTwoToThreeSecondsIgnoresTapsAndOpensTheLevelStartASecondLater) {
    Press(spin->goBtSpin.Get());
    EXPECT_TRUE(Spinning());
    EXPECT_EQ(Sounds("sfx_buttonclick"), 1);
    EXPECT_EQ(Sounds("sfx_spining"), 1);
    EXPECT_FALSE(Active(spin->goBtSpin));
    EXPECT_FALSE(Active(spin->goNothank));
    EXPECT_TRUE(Active(spin->goBtSpinDisable));
    Frames(5);
    const int index = spin->spinIndex;
    // Both listeners are called directly, since the buttons are hidden by now. Neither may click,
    // choose a new segment or record an ad.
    spin->BtSpinClickListener();
    spin->BtCloseClickListener();
    EXPECT_EQ(Sounds("sfx_buttonclick"), 1) << "taps while spinning are silent";
    EXPECT_EQ(spin->spinIndex, index);
    EXPECT_EQ(Engine::Journal::Get("ad", "UI_LLuckySpin_BtNoThank"), 0);
    EXPECT_EQ(spin->spinIndex, int(spin->prizes.size()) - 1) << "a new player gets the last segment";

    ASSERT_TRUE(FramesUntil([&] { return !Spinning(); }, 3.2));
    EXPECT_EQ(Sounds("sfx_reward"), 1);
    Frames(int(0.8 / kDt));
    EXPECT_EQ(Shown<LLevelStart>(), nullptr) << "not before 1 s";
    // Together with the 0.8 s above this makes 1.3 s, safely past the one-second delay.
    Frames(int(0.5 / kDt));
    LLevelStart* start = Shown<LLevelStart>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->level, spin->prizes[size_t(index)]);
    EXPECT_EQ(start->txtLevel->text, "Level " + std::to_string(start->level));
    Frames(5);
    EXPECT_FALSE(IsShown(Shown<LLuckySpin>()));
}

// Closes the spin during the delay between the wheel's stop and the level start. The 2 s wait is
// twice that delay, so a hand-over that was not cancelled would have appeared.
TEST_F(SpinTest, HidingTheSpinCancelsTheLevelStart) {
    spin->StartSpin();
    ASSERT_TRUE(FramesUntil([&] { return !Spinning(); }, 3.2));
    spin->Close();
    Frames(int(2 / kDt));
    EXPECT_EQ(Shown<LLevelStart>(), nullptr);
    EXPECT_FALSE(Dino::GamePlayController::isPlaying);
}

// Refusing the spin leads through an interstitial straight into the game at level 1, without
// passing the level start.
TEST_F(SpinTest, DecliningTheSpinStartsAtLevelOne) {
    AllowInterstitial();
    Press(spin->goNothank.Get());
    Decide(AdOutcome::Grant);
    Frames(5);
    EXPECT_TRUE(Dino::GamePlayController::isPlaying);
    EXPECT_EQ(controller->game.level, 1);
    EXPECT_EQ(Shown<LLevelStart>(), nullptr);
}

// Shows the level start with an offer of level 5, a value that cannot be confused with the level 1
// that a refusal gives.
class LevelStartTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        controller->PrepareGame(false);
        Frames(5);
        Shown<LLuckySpin>()->Close();
        start = Show<LLevelStart>("LLevelStart");
        ASSERT_NE(start, nullptr);
        start->Init(5);
        Frames(10);
    }
    LLevelStart* start = nullptr;
};

// A declined and a failed ad are treated alike: a toast, no game, and the offer still open for
// another try. Only the grant starts the game at level 5, and the win sound is heard once in all.
TEST_F(LevelStartTest, AGrantedAdStartsAtTheOfferedLevelOtherwiseTheOfferStays) {
    for (AdOutcome outcome : {AdOutcome::Decline, AdOutcome::Fail}) {
        Press(start->btOk->gameObject());
        Decide(outcome);
        EXPECT_FALSE(Dino::GamePlayController::isPlaying);
        EXPECT_TRUE(IsShown(Shown<LLevelStart>()));
        Frames(15); // the rewarded unit loads again
    }
    EXPECT_EQ(toasts, (std::vector<std::string>(2, std::string(kToast))));
    Press(start->btOk->gameObject());
    Decide(AdOutcome::Grant);
    Frames(5);
    EXPECT_TRUE(Dino::GamePlayController::isPlaying);
    EXPECT_EQ(controller->game.level, 5);
    EXPECT_EQ(Sounds("sfx_win"), 1);
}

// The second press arrives while the screen is closing and must not start another game; the single
// dino sound shows that it did not.
TEST_F(LevelStartTest, DecliningStartsAtLevelOneOnce) {
    Press(start->btClose->gameObject());
    start->BtCloseClickListener(); // a second press while it closes
    Frames(5);
    EXPECT_TRUE(Dino::GamePlayController::isPlaying);
    EXPECT_EQ(controller->game.level, 1);
    EXPECT_EQ(Engine::Journal::Get("sound", "sfx_dino"), 1) << "one StartGame";
}

} // namespace
} // namespace DinoTest
