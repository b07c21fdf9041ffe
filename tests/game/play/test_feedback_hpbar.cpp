/*
 * Checks a health bar made of three images: the bar, a background in the colour of the segment
 * below, and a trailing bar that shows recent losses. Setting the maximum or the health changes
 * colours and fill at once, while the trail moves during later frames. Frames last 0.1 s and the
 * trail covers half a bar per second, so the tests count 0.05 of a bar per frame.
 */
#include "game/play/UIHPBar.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Dino {
namespace {

using Engine::Color;

const Color kLow{1, 0, 0};
const Color kMid{1, 0.6f, 0};
const Color kTop{0, 1, 0};
const Color kNone{0.1f, 0.1f, 0.1f};
// Unlike the other colours even in its alpha, so an image that still has it was not recoloured.
const Color kUntouched{0.5f, 0.5f, 0.5f, 0.5f};

// A bar built as the template is: the trailing bar and the bar over the background.
class HpBarTest : public EngineTest::EngineFixture {
protected:
    // Images and colours are assigned before SetHpMax, which already paints the bar with them.
    // Each call makes a new bar and points bar_ at it; earlier ones stay in the scene.
    UIHPBar* MakeBar(std::vector<Color> colours, double max) {
        auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>("HPBar");
        bar_ = root->AddComponent<UIHPBar>();
        bar_->imgHPBarBg = AddImage(root, "Bg");
        bar_->imgHPBarEffect = AddImage(root, "Effect");
        bar_->imgHPBar = AddImage(root, "Bar");
        bar_->colorHPs = std::move(colours);
        bar_->colorHPNone = kNone;
        bar_->folowCamera = false;
        bar_->SetHpMax(max);
        Frames(1); // started
        return bar_;
    }

    static Engine::Image* AddImage(Engine::GameObject* parent, const char* name) {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent->transform());
        auto* image = go->AddComponent<Engine::Image>();
        image->type = Engine::ImageType::Filled;
        image->color = kUntouched;
        return image;
    }

    float Fill() const { return bar_->imgHPBar->fillAmount; }
    float Trail() const { return bar_->imgHPBarEffect->fillAmount; }
    bool TrailOn() const { return bar_->imgHPBarEffect->enabled(); }

    UIHPBar* bar_ = nullptr;
};

struct SegmentCase {
    const char* what;
    double max;
    double hp;
    Color bar;
    float fill;
    Color bg;
};

TEST_F(HpBarTest, ThreeSegmentsShowTheTopSegmentOverTheOneBelow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SegmentCase cases[] = {
        {"full", 3, 3, kTop, 1, kMid},
        {"half a heart into the top", 3, 2.5, kTop, 0.5f, kMid},
        {"two hearts: top segment empty", 3, 2, kTop, 0, kMid},
        {"one heart: middle segment empty", 3, 1, kMid, 0, kLow},
        {"half a heart", 3, 0.5, kLow, 0.5f, kNone},
        {"no heart", 3, 0, kLow, 0, kNone},
        {"a 9999 hit below zero", 3, 3 - 9999.0, kLow, 0, kNone},
        {"more than the maximum", 3, 9999, kTop, 1, kMid},
        {"not a number", 3, nan, kLow, 0, kNone},
        {"uneven segments, full", 10, 10, kTop, 1, kMid},
        {"uneven segments, a third in", 10, 10.0 / 3 + 10.0 / 9, kMid, 1.0f / 3, kLow},
        {"no maximum", 0, 3, kLow, 0, kNone},
        {"negative maximum", -3, 2, kLow, 0, kNone},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.what);
        MakeBar({kLow, kMid, kTop}, c.max);
        bar_->UpdateHpBar(c.hp);
        EXPECT_EQ(bar_->imgHPBar->color, c.bar);
        EXPECT_NEAR(Fill(), c.fill, 1e-5f);
        EXPECT_EQ(bar_->imgHPBarBg->color, c.bg);
    }
}

// Fill is hp / max held between 0 and 1, as in 1 / 4 = 0.25, and a maximum of zero or less gives 0
// instead of a division by it.
TEST_F(HpBarTest, WithoutColoursTheFillIsTheShareOfTheMaximum) {
    const struct {
        double max, hp;
        float fill;
    } cases[] = {{4, 1, 0.25f}, {4, 4, 1}, {4, -9999, 0}, {4, 9999, 1}, {0, 2, 0}, {-1, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " of " + std::to_string(c.max));
        MakeBar({}, c.max);
        bar_->UpdateHpBar(c.hp);
        EXPECT_NEAR(Fill(), c.fill, 1e-6f);
        EXPECT_EQ(bar_->imgHPBar->color, kUntouched);
        EXPECT_EQ(bar_->imgHPBarBg->color, kUntouched);
    }
}

TEST_F(HpBarTest, SetAndUpdateMaximumTakeTheTopColour) {
    MakeBar({kLow, kMid, kTop}, 3);
    EXPECT_EQ(bar_->imgHPBar->color, kTop);
    EXPECT_EQ(Fill(), 1);
    bar_->UpdateHpBar(0.5);
    // UpdateHpMax changes the maximum and the colour but leaves the fill, whereas SetHpMax also
    // refills the bar.
    bar_->UpdateHpMax(6);
    EXPECT_EQ(bar_->hpMax, 6);
    EXPECT_EQ(bar_->imgHPBar->color, kTop);
    EXPECT_NEAR(Fill(), 0.5f, 1e-6f); // unchanged until the next update
    bar_->SetHpMax(6);
    EXPECT_EQ(Fill(), 1);
}

TEST_F(HpBarTest, TrailingBarStaysAfterALossAndCatchesUpAtHalfABarPerSecond) {
    MakeBar({kLow, kMid, kTop}, 3);
    bar_->UpdateHpBar(3);
    bar_->UpdateHpBar(2); // the top segment empties
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(Trail(), 1);
    EXPECT_TRUE(TrailOn());
    Frames(10); // 1 s
    EXPECT_NEAR(Trail(), 0.5f, 1e-4f);
    EXPECT_TRUE(TrailOn());
    // 21 frames in all, one more than the 20 the full way takes, to absorb rounding. On arrival
    // the trail is switched off.
    Frames(11);
    EXPECT_EQ(Trail(), 0);
    EXPECT_FALSE(TrailOn());
}

TEST_F(HpBarTest, TrailingBarJumpsToFullAfterAGainAndShrinksToTheNewFill) {
    MakeBar({}, 4);
    bar_->UpdateHpBar(1);
    // The way down to 0.25 takes at most 0.75 / 0.05 = 15 frames, so the trail is at rest before
    // the gain.
    Frames(20);
    EXPECT_FALSE(TrailOn());
    bar_->UpdateHpBar(3);
    EXPECT_NEAR(Fill(), 0.75f, 1e-6f);
    EXPECT_EQ(Trail(), 1);
    EXPECT_TRUE(TrailOn());
    Frames(3);
    EXPECT_NEAR(Trail(), 0.85f, 1e-4f);
    // Three more steps would lead to 0.7, below the fill, so the trail must stop exactly on 0.75.
    Frames(3);
    EXPECT_EQ(Trail(), 0.75f);
    EXPECT_FALSE(TrailOn());
}

TEST_F(HpBarTest, ASecondLossWhileTrailingKeepsTheTrailWhereItIs) {
    MakeBar({}, 4);
    bar_->UpdateHpBar(4);
    bar_->UpdateHpBar(3);
    Frames(2);
    const float trail = Trail();
    EXPECT_NEAR(trail, 0.9f, 1e-4f);
    // A new loss lowers just the goal, from 0.75 to 0.5. The trail neither jumps back to 1 nor
    // drops to the old goal.
    bar_->UpdateHpBar(2);
    EXPECT_EQ(Trail(), trail);
    Frames(7); // 0.9 → 0.55 at 0.05 a frame
    EXPECT_NEAR(Trail(), 0.55f, 1e-4f);
    Frames(2);
    EXPECT_EQ(Trail(), 0.5f);
    EXPECT_FALSE(TrailOn());
}

// The trail runs on scaled time: five frames at scale 0 leave it at 1, and the two after them take
// off 0.1.
TEST_F(HpBarTest, TrailingBarWaitsWhileTheGameIsPaused) {
    MakeBar({}, 4);
    bar_->UpdateHpBar(4);
    bar_->UpdateHpBar(2);
    Engine::Time::SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(Trail(), 1);
    Engine::Time::SetTimeScale(1);
    Frames(2);
    EXPECT_NEAR(Trail(), 0.9f, 1e-4f);
}

TEST_F(HpBarTest, ShowHideAndMissingImages) {
    MakeBar({kLow, kMid, kTop}, 3);
    bar_->Hide();
    EXPECT_FALSE(bar_->IsShow());
    bar_->Show();
    EXPECT_TRUE(bar_->IsShow());

    bar_->imgHPBar = nullptr;
    bar_->imgHPBarBg = nullptr;
    bar_->imgHPBarEffect = nullptr;
    // With its images gone the bar must still accept updates, store the maximum and get through
    // its frames.
    bar_->UpdateHpBar(1);
    bar_->SetHpMax(5);
    Frames(2);
    EXPECT_EQ(bar_->hpMax, 5);
}

} // namespace
} // namespace Dino
