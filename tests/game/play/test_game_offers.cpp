// The offers a bite or a touch opens: a bonus pickup bought in LBonusSelect, the unlock
// progress of a special enemy, the boss beaten in the giant form, and the rating popup before
// the results.

#include "GamePlayFixture.h"

#include "game/play/BonusItem.h"
#include "game/play/DinoMax1.h"

#include <stdexcept>

using namespace DinoTest;
using Dino::BonusType;

namespace {

// Records every id it is given, so a test can count how often progress was shown, even while the
// same popup stays in use.
class FakeUnlock : public ZuSdk::ZuLayer, public Dino::UnlockCharView {
public:
    std::vector<int> loaded;
    void LoadChar(int idChar, const Dino::DataCharactor&) override { loaded.push_back(idChar); }
};

class FakeRate : public ZuSdk::ZuLayer, public Dino::RatePopupView {
public:
    // The callback is kept and not called, so the rating stays open until a test calls done()
    // itself.
    std::function<void()> done;
    void SetDoneCallback(std::function<void()> callback) override { done = std::move(callback); }
};

class FakeGoodJob : public ZuSdk::ZuLayer, public Dino::GoodJobView {
public:
    int levelMax = 0, streakMax = 0;
    void Init(int level, int streak) override {
        levelMax = level;
        streakMax = streak;
    }
};

class GameOffersTest : public GamePlayFixture {
protected:
    void SetUp() override {
        // The types are registered by name before the base SetUp runs and before the Layer calls
        // below make use of them.
        Engine::TypeRegistry::Register<FakeUnlock>("FakeUnlock");
        Engine::TypeRegistry::Register<FakeRate>("FakeRate");
        Engine::TypeRegistry::Register<FakeGoodJob>("FakeGoodJob");
        GamePlayFixture::SetUp();
        Layer<FakeUnlock>("LUnlockChar");
        Layer<FakeRate>("LPopupRate");
        Layer<FakeGoodJob>("LGoodJob");
    }
    // Gives a borrowed pointer to the controller's own pickup of this kind, or null when there is
    // none.
    Dino::BonusItem* Pickup(BonusType kind) {
        for (auto& item : controller->bonusItems)
            if (item->bonusType == kind) return item.Get();
        return nullptr;
    }
    // Throws when the row is missing, because a reference cannot stand for "none". The test then
    // fails with that message.
    const Dino::DataBonusRate& Row(BonusType kind) {
        for (auto& row : controller->_data->bonusRates)
            if (row.bonusType == kind) return row;
        throw std::runtime_error("no row");
    }
};

TEST_F(GameOffersTest, ABoughtPickupPaysEvenWhenItWasClearedMeanwhile) {
    Start(1);
    Dino::BonusItem* item = Pickup(BonusType::EXP_X2);
    ASSERT_NE(item, nullptr);
    // The pickup is sent on its way by hand, so the test does not depend on the bonus clock or on
    // which kind is drawn.
    item->Init(Row(BonusType::EXP_X2), {-3, 0, 0}, {3, 0, 0}, false);
    Touch(item);
    auto* offer = Shown<FakeBonusSelect>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->offered, std::vector<BonusType>{BonusType::EXP_X2});
    item->Clear(); // the pickup left (or the game cleared it) while the ad played
    // The item is already cleared at this point, so the payment has to rest on the kind that was
    // offered and not on the state of the pickup.
    offer->pending.Answer(true);
    EXPECT_EQ(controller->game.curBonusType, BonusType::EXP_X2);
    EXPECT_FLOAT_EQ(controller->game.expBonus, 2);
}

TEST_F(GameOffersTest, ADeclinedPickupStaysOnOfferOnTheHud) {
    Start(1);
    Dino::BonusItem* item = Pickup(BonusType::BOOM);
    item->Init(Row(BonusType::BOOM), {-3, 0, 0}, {3, 0, 0}, false);
    Touch(item);
    Shown<FakeBonusSelect>()->pending.Answer(false);
    // Declining does not lose the bonus: the same kind moves to the HUD, while the pickup itself
    // leaves the arena.
    EXPECT_EQ(Hud()->bonusAds, std::vector<BonusType>{BonusType::BOOM});
    EXPECT_FALSE(item->gameObject()->activeSelf());
}

TEST_F(GameOffersTest, SpecialEnemyShowsUnlockProgressUntilNinetyPercent) {
    Dino::GamePlayData& d = *controller->_data;
    Start(3);
    // The special look of an enemy has the plain enemy's id plus 2000, so a bite of the level 2
    // enemy with skin 2 adds progress to this row.
    const int charId = d.GetEnemyIdByLevel(2) + 2000;
    Dino::DataCharactor* row = nullptr;
    for (auto& r : d.dataChars)
        if (r.id == charId) row = &r;
    ASSERT_NE(row, nullptr);
    // Each bite adds 35. The third would reach 105 and is stored as 100, and the fourth has
    // nothing left to add, so no popup follows.
    row->percentPer = 35;
    struct Step {
        double percentAfter;
        bool shown;
    };
    // 0 → 35 (shown), 35 → 70 (shown), 70 → 100 (completes: shown), 100: nothing more.
    const Step steps[] = {{35, true}, {70, true}, {100, true}, {100, false}};
    for (const Step& s : steps) {
        auto* unlock = Shown<FakeUnlock>();
        // No popup can be found before the first showing, and that counts as 0 loads. The list
        // only grows, so the unsigned difference further down cannot wrap around.
        const size_t before = unlock ? unlock->loaded.size() : 0;
        Dino::DinoEnemy* e = Enemy(2);
        e->skin = 2;
        controller->EnemyAttacked(e);
        const Dino::UserSkin* skin = Dino::DatabaseController::_user->GetUserSkinById(charId);
        ASSERT_NE(skin, nullptr);
        EXPECT_DOUBLE_EQ(skin->percent, s.percentAfter);
        unlock = Shown<FakeUnlock>();
        const size_t after = unlock ? unlock->loaded.size() : 0;
        EXPECT_EQ(after - before, s.shown ? 1u : 0u) << s.percentAfter;
    }
}

TEST_F(GameOffersTest, GiantFormBeatsTheBossAndTheCountdownRestarts) {
    Start(1);
    Dino::DinoMax1* boss = controller->_dinoMaxFrenzyControl.Get();
    ASSERT_NE(boss, nullptr);
    controller->StopSpwan();
    // Stopped spawning and a spent countdown are the state in which a boss frenzy runs. Beating
    // the boss must undo both, as the last two checks show.
    controller->game.timeFreenzy.Start(-0.1f);
    boss->StartGame(controller->special5Pos, controller->xBorder);
    ASSERT_TRUE(boss->isLive);
    // The player is only level 1, so it is the giant form that wins this contact and keeps all 3
    // hearts.
    controller->EatBonus(BonusType::LEVEL_MAX, 10);
    Touch(boss);
    EXPECT_FALSE(boss->isLive);
    EXPECT_EQ(Me()->hp, 3);
    EXPECT_FALSE(controller->game.stopSpwam);
    EXPECT_FLOAT_EQ(controller->game.timeFreenzy.Remaining(), controller->_data->tFrenzy);
}

TEST_F(GameOffersTest, TheBossKillsAnUnshieldedPlayer) {
    Start(1);
    Dino::DinoMax1* boss = controller->_dinoMaxFrenzyControl.Get();
    boss->StartGame(controller->special5Pos, controller->xBorder);
    // Without giant form or shield a single contact takes all 3 hearts, and the boss stays alive.
    Touch(boss);
    EXPECT_EQ(Me()->hp, 0);
    EXPECT_TRUE(boss->isLive);
}

TEST_F(GameOffersTest, ElevenKillsWithoutARatingShowTheRatingBeforeTheResults) {
    Start(5);
    // No frame runs between the bites, so the streak window cannot run out and the best streak
    // equals the 11 kills.
    for (int i = 0; i < 11; ++i) controller->EnemyAttacked(Enemy(1));
    Me()->Attacked(3);
    Shown<FakeGameOver>()->pending.Answer(false);
    auto* rate = Shown<FakeRate>();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(Shown<FakeGoodJob>(), nullptr) << "the results wait for the rating";
    EXPECT_DOUBLE_EQ(Dino::DatabaseController::_user->totalKill, 11) << "kills are saved at the end";
    // Closing the rating is what sets isShowRate and opens the results. Until then the end of the
    // game is held up, although the kills are already saved.
    rate->done();
    EXPECT_TRUE(Dino::DatabaseController::_user->isShowRate);
    ASSERT_NE(Shown<FakeGoodJob>(), nullptr);
    EXPECT_EQ(Shown<FakeGoodJob>()->levelMax, 5);
    EXPECT_EQ(Shown<FakeGoodJob>()->streakMax, 11);
}

} // namespace
