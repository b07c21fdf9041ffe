#pragma once
// A game-play controller whose state the test writes directly: inactive, so its start-up never
// runs, with a game in progress. For the bot's observers (summary, per-game log).

#include "game/play/GamePlayController.h"
#include "support/EngineFixture.h"

namespace DinoTest {

class ControllerStateFixture : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* go = Engine::GameObject::Create("Controller");
        c = go->AddComponent<Dino::GamePlayController>();
        go->SetActive(false);
        Dino::GamePlayController::isPlaying = true;
    }
    Dino::GamePlayController* c = nullptr;
};

} // namespace DinoTest
