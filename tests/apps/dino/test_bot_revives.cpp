// The bot's revive policy: it takes the revive offer while the game has had fewer than its
// revives per game (2), and declines it after, however its seeded choices fall.

#include "game/screens/ScreensFixture.h"

#include "apps/dino/bot/BotPopups.h"
#include "game/screens/LGameOver.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace DinoTest {
namespace {

class BotRevivesTest : public ScreensFixture {
protected:
    // The bot presses buttons through the input system, as a finger would.
    void SetUp() override {
        ScreensFixture::SetUp();
        render = std::make_unique<Engine::RenderSystem>(runtime(),
                                                        std::make_unique<Engine::NullRenderer>(glm::ivec2(1080, 1920)));
        ui = std::make_unique<Engine::UiSystem>(runtime(), render.get());
        input = std::make_unique<Engine::InputSystem>(runtime(), &ui->events());
    }
    void TearDown() override {
        input.reset();
        ui.reset();
        render.reset();
        ScreensFixture::TearDown();
    }

    // Dies with `revivesUsed` revives behind and lets a bot that accepts every popup and
    // watches every ad answer the offer; true when it revived.
    bool AnswerWithRevivesUsed(int revivesUsed) {
        std::mt19937 rng(7);
        Dino::BotChoices always;
        always.acceptRate = 1;
        always.grantRate = 1;
        Dino::BotPopups popups(rng, always);
        controller->PrepareGame(false);
        controller->StartGame(1);
        Frames(3);
        controller->game.reviveCount = revivesUsed;
        controller->GameOver();
        auto* offer = Shown<Dino::LGameOver>();
        EXPECT_NE(offer, nullptr);
        if (!offer) return false;
        for (int frame = 0; frame < 240 && offer->gameObject()->activeInHierarchy(); ++frame) {
            popups.Tick();
            Frames(1);
        }
        EXPECT_FALSE(offer->gameObject()->activeInHierarchy()) << "answered";
        const bool revived = Dino::GamePlayController::isPlaying;
        EXPECT_EQ(controller->game.reviveCount, revivesUsed + (revived ? 1 : 0));
        return revived;
    }

    std::unique_ptr<Engine::RenderSystem> render;
    std::unique_ptr<Engine::UiSystem> ui;
    std::unique_ptr<Engine::InputSystem> input;
};

TEST_F(BotRevivesTest, TakesTheOfferWhileTheGameHasRevivesLeft) { EXPECT_TRUE(AnswerWithRevivesUsed(1)); }

TEST_F(BotRevivesTest, DeclinesTheOfferOnceTheGameHasHadItsRevives) { EXPECT_FALSE(AnswerWithRevivesUsed(2)); }

} // namespace
} // namespace DinoTest
