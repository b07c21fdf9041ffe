// --start-game in a bare arena (no layers): waits for the arena's start-up, then starts the
// game at the level; gives up with a clear message when there is no arena; applies --remote
// values as a fetch would. The road through the menu is the e2e script start_game_level.

#include "apps/dino/bot/ArenaStart.h"
#include "game/play/DinoMe.h"
#include "game/play/GamePlayController.h"
#include "sdk/RemoteConfig.h"
#include "sdk/SdkSetup.h"
#include "support/EngineFixture.h"

using namespace Dino;

namespace {

class ArenaStartTest : public EngineTest::EngineFixture {
protected:
    void TearDown() override {
        Kelvo::ResetSdkState(); // the starter set remote values
        EngineFixture::TearDown();
    }
    // Ticks before each frame, as the game loop does; false once the starter failed.
    bool Run(ArenaStart& start, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (!start.Tick()) return false;
            Frames(1);
        }
        return true;
    }
    // A controller whose arena is measured; its own start-up never runs.
    GamePlayController* Arena() {
        auto* go = Engine::GameObject::Create("Controller");
        auto* c = go->AddComponent<GamePlayController>();
        c->_dinoMe = Engine::GameObject::Create("Me")->AddComponent<DinoMe>();
        go->SetActive(false);
        return c;
    }
};

} // namespace

TEST_F(ArenaStartTest, StartsOnceTheArenaIsMeasured) {
    GamePlayController* c = Arena();
    ArenaStart start(4, {{"frenzyUnlock", "0"}, {"heartByLevel", "false"}});
    ASSERT_TRUE(Run(start, 10));
    EXPECT_FALSE(start.started()) << "no spawn points measured yet";
    c->goSpwamCache.push_back(c->gameObject());
    ASSERT_TRUE(Run(start, 10));
    EXPECT_TRUE(start.started());
    EXPECT_TRUE(GamePlayController::isPlaying);
    EXPECT_EQ(c->game.level, 4);
    EXPECT_EQ(Kelvo::RemoteConfig::CONFIG.frenzyUnlock, 0);
    EXPECT_FALSE(Kelvo::RemoteConfig::CONFIG.heartByLevel);
}

TEST_F(ArenaStartTest, WithoutAnArenaItGivesUpAfterTwentySecondsSayingWhy) {
    ArenaStart start(1);
    const int frames = int(ArenaStart::kTimeout / kDt);
    EXPECT_TRUE(Run(start, frames - 2));
    EXPECT_FALSE(Run(start, 10));
    EXPECT_EQ(start.error(), "no GamePlayController in the scene after 20 s");
    EXPECT_FALSE(start.Tick()); // stays failed
}
