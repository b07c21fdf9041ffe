// The gold counter and the reward fly-in with their real templates: what each amount pays,
// launches and shows, one callback per overlay after its last coin, overlapping overlays, the
// counter following the store only while shown, and the landing point over the counter's coin
// at every screen shape; the counter stepping aside while the HUD is up.

#include "ScreensFixture.h"

#include "game/screens/LGameOver.h"
#include "game/screens/LGamePlay.h"
#include "game/screens/LGoodJob.h"
#include "game/screens/LLuckySpin.h"
#include "game/screens/LMoney.h"
#include "game/screens/LMoneyBar.h"
#include "game/screens/ScreenHelpers.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

#include <gtest/gtest.h>

namespace DinoTest {
namespace {

using Dino::LMoney;
using Dino::LMoneyBar;

class MoneyTest : public ScreensFixture {
protected:
    double Gold() const { return Dino::DatabaseController::_user->gold; }
    static std::vector<LMoney*> Overlays() {
        std::vector<LMoney*> out;
        for (const auto& ref : ZuSdk::ZuLayerController::Instance()->layers[int(ZuSdk::ZuLayer::Position::Top)])
            if (auto* money = dynamic_cast<LMoney*>(ref.Get())) out.push_back(money);
        return out;
    }
    static int ActiveCoins(const LMoney& layer) {
        int n = 0;
        for (const auto& coin : layer.goMoneys)
            if (coin && coin->activeSelf()) ++n;
        return n;
    }
    LMoneyBar* Bar() const { return Shown<LMoneyBar>(); }
};

TEST_F(MoneyTest, EachAmountPaysLaunchesAndAnswersOnce) {
    struct Case {
        double amount;
        bool overlay; // an overlay flies coins
        int coinsMin, coinsMax;
        const char* text; // the amount label; nullptr: hidden
        bool answered;    // the callback runs (once)
    };
    const std::vector<Case> cases = {
        {-5, false, 0, 0, nullptr, false},    {0, false, 0, 0, nullptr, false},
        {0.5, false, 0, 0, nullptr, true}, // paid and answered at once: no coin would close it
        {1, true, 1, 1, nullptr, true},       {15.5, true, 10, 14, "+15", true},
        {16, true, 10, 14, "+16", true},      {25.5, true, 15, 24, "+25", true},
        {1000, true, 15, 24, "+1.000", true},
    };
    // Paid over a paused game: everything runs on real time.
    Engine::Time::SetTimeScale(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const double before = Gold();
        int calls = 0;
        LMoney::AddMoney(c.amount, [&calls] { ++calls; });
        EXPECT_DOUBLE_EQ(Gold(), before + (c.amount > 0 ? c.amount : 0)) << "credited before any animation";
        EXPECT_EQ(Bar()->txtGold->text, Dino::FormatF0(Gold())) << "the counter at once";
        const std::vector<LMoney*> overlays = Overlays();
        ASSERT_EQ(overlays.size(), c.overlay ? 1u : 0u);
        if (c.overlay) {
            LMoney* layer = overlays.front();
            EXPECT_GE(layer->max, c.coinsMin);
            EXPECT_LE(layer->max, c.coinsMax);
            EXPECT_EQ(ActiveCoins(*layer), layer->max);
            if (c.coinsMax == 1) {
                EXPECT_EQ(layer->goMoneys.front()->transform()->localPosition(), glm::vec3(0, -50, 0));
            }
            EXPECT_EQ(layer->goTxtMoney->activeSelf(), c.text != nullptr);
            if (c.text) {
                EXPECT_EQ(layer->txtMoney->text, c.text);
            }
            EXPECT_EQ(calls, 0) << "no answer before the coins land";
            Frames(25); // 2.5 s: the slowest coin lands after 2.1 s
            EXPECT_EQ(ActiveCoins(*layer), 0);
            EXPECT_FALSE(layer->gameObject()->activeSelf()) << "closed itself";
        }
        Frames(5);
        EXPECT_EQ(calls, c.answered ? 1 : 0);
        EXPECT_TRUE(Overlays().empty());
    }
}

TEST_F(MoneyTest, OverlappingOverlaysEachRunTheirOwnBurstAndCallback) {
    const double before = Gold();
    int first = 0, second = 0;
    LMoney::AddMoney(10, [&first] { ++first; });
    Frames(10); // 1 s: the first burst still flies
    LMoney::AddMoney(30, [&second] { ++second; });
    ASSERT_EQ(Overlays().size(), 2u);
    EXPECT_NE(Overlays()[0], Overlays()[1]);
    EXPECT_EQ(Overlays()[1]->max, ActiveCoins(*Overlays()[1]));
    EXPECT_DOUBLE_EQ(Gold(), before + 40);
    Frames(15);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    Frames(15);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(Overlays().empty());

    // Both are cached now and reused; the coins too.
    LMoney::AddMoney(5, [&first] { ++first; });
    ASSERT_EQ(Overlays().size(), 1u);
    EXPECT_EQ(Overlays()[0]->max, 5);
    Frames(30);
    EXPECT_EQ(first, 2);
}

TEST_F(MoneyTest, HiddenBeforeTheLastCoinDropsTheAnswerAndItsCoins) {
    int calls = 0;
    LMoney::AddMoney(20, [&calls] { ++calls; });
    LMoney* layer = Overlays().front();
    ZuSdk::ZuLayerController::Instance()->HideAllLayer();
    EXPECT_EQ(ActiveCoins(*layer), 0);
    Frames(30);
    EXPECT_EQ(calls, 0);
    // The reused overlay starts from nothing and answers its own callback only.
    int next = 0;
    LMoney::AddMoney(3, [&next] { ++next; });
    ASSERT_EQ(Overlays().size(), 1u);
    EXPECT_EQ(Overlays()[0]->max, 3);
    Frames(30);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(MoneyTest, WithoutTheOverlayTheGoldIsPaidAndAnswered) {
    ZuSdk::ZuLayerController::Instance()->templateLayers.clear();
    // Template path nobody has: the overlay cannot be built.
    ZuSdk::ZuLayerController::Instance()->path = "UI/NoSuchFolder";
    const double before = Gold();
    int calls = 0;
    LMoney::AddMoney(50, [&calls] { ++calls; });
    EXPECT_DOUBLE_EQ(Gold(), before + 50);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Overlays().empty());
}

TEST_F(MoneyTest, TheCounterFollowsTheStoreOnlyWhileShown) {
    LMoneyBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    Dino::DatabaseController* db = Dino::DatabaseController::Instance();
    db->UpdateGold(1234.4 - Gold());
    EXPECT_EQ(bar->txtGold->text, "1234");
    db->UpdateGold(-5000);
    EXPECT_EQ(bar->txtGold->text, "0") << "the store clamps at 0";

    bar->Close();
    Frames(2);
    db->UpdateGold(70);
    EXPECT_EQ(bar->txtGold->text, "0") << "hidden: not listening";
    auto* again = Show<LMoneyBar>("LMoneyBar");
    ASSERT_EQ(again, bar) << "reused from the cache";
    EXPECT_EQ(bar->txtGold->text, "70") << "shows the stored gold when shown";

    // Gone while shown (the scene unloads): later changes reach nothing.
    Engine::Ref<Engine::Text> label = bar->txtGold;
    Engine::Destroy(bar->gameObject());
    Frames(1);
    ASSERT_FALSE(label);
    db->UpdateGold(5);
    EXPECT_DOUBLE_EQ(Gold(), 75);
}

TEST_F(MoneyTest, TheCounterStepsAsideWhileTheHudIsUpAndStillFollowsTheStore) {
    LMoneyBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    Dino::DatabaseController* db = Dino::DatabaseController::Instance();
    struct Step {
        const char* what;
        std::function<void()> act;
        float alpha; // the counter's opacity 0.3 s later
    };
    const std::vector<Step> steps = {
        {"the menu", [] {}, 1},
        {"the spin over the HUD", [this] { controller->PrepareGame(false); }, 0},
        {"play",
         [this] {
             Shown<Dino::LLuckySpin>()->Close();
             controller->StartGame(1);
         },
         0},
        {"paused by the HUD's toggle", [this] { Shown<Dino::LGamePlay>()->BtSettingClickListener(); }, 0},
        {"play again", [this] { Shown<Dino::LGamePlay>()->BtSettingClickListener(); }, 0},
        {"gold paid during play", [] { LMoney::AddMoney(5, nullptr); }, 1},
        {"the coins have landed", [this] { Frames(25); }, 0},
        {"gold picked up during play", [db] { db->UpdateGold(7); }, 0},
        {"the revive offer over the HUD",
         [this] {
             controller->UpdateKill(1, 2);
             controller->GameOver();
         },
         0},
        {"the results", [this] { Press(Shown<Dino::LGameOver>()->goBtNoThank.Get()); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        Frames(3);
        EXPECT_FLOAT_EQ(bar->Alpha(), step.alpha);
        EXPECT_EQ(bar->txtGold->text, Dino::FormatF0(Gold())) << "listening all along";
    }
    EXPECT_NE(Shown<Dino::LGoodJob>(), nullptr);
}

TEST_F(MoneyTest, CoinsLandOnTheCountersCoinAtEveryScreenShape) {
    LMoney::AddMoney(3, nullptr);
    LMoney* layer = Overlays().front();
    Engine::RectTransform* icon =
        Bar()->gameObject()->transform()->Find("Bar/Icon")->gameObject()->GetComponent<Engine::RectTransform>();
    Engine::RectTransform* target = layer->tranMoney->gameObject()->GetComponent<Engine::RectTransform>();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(target, nullptr);
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2340), glm::ivec2(1536, 2048),
                                    glm::ivec2(720, 1280), glm::ivec2(1440, 3360)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Engine::Screen::SetSize(screen.x, screen.y);
        Frames(3);                                         // the layer controller adapts the scalers to the shape
        Engine::UiLayout::Prepare(Engine::Screen::size()); // as drawing does (no renderer here)
        glm::vec2 a, b;
        ASSERT_TRUE(Engine::ScreenCenterOf(*icon, a));
        ASSERT_TRUE(Engine::ScreenCenterOf(*target, b));
        EXPECT_NEAR(a.x, b.x, 1.0f);
        EXPECT_NEAR(a.y, b.y, 1.0f);
        // Inside the screen, below its top edge.
        EXPECT_GT(a.y, 0);
        EXPECT_LT(a.y, screen.y * 0.25f);
    }
    Engine::Screen::SetSize(1080, 1920);
}

} // namespace
} // namespace DinoTest
