#include "game/play/MeteoFrenzyController.h"

#include "game/play/DinoMe.h"
#include "game/play/MeteoItem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Dino {

void MeteoFrenzyController::StartGame() {
    Arena* controller = arena();
    dinoMe = controller ? controller->Player() : Engine::Ref<DinoMe>();
    curTimeSpwam = timeSpwam;
    curMeteoSpwam = 0;
    xRandom = Engine::Random::Range(0, 2) == 0 ? -1 : 1;
    isLive = true;
}

void MeteoFrenzyController::EndGame() {
    isLive = false;
    if (meteorPool) meteorPool->GiveBackAll();
}

void MeteoFrenzyController::Update() {
    if (!isLive) return;
    // Counting down even from 0 or below (a timeSpwam of 0) keeps the rain going one meteor a
    // frame instead of never ending, which would stop spawning for the rest of the game.
    curTimeSpwam -= Engine::Time::deltaTime();
    if (curTimeSpwam > 0) return;
    Launch();
    curTimeSpwam = timeSpwam;
    curMeteoSpwam += 1;
    if (curMeteoSpwam >= maxMeteo) {
        isLive = false;
        if (Arena* controller = arena()) controller->FrenzyEnded();
    }
}

void MeteoFrenzyController::Launch() {
    if (!meteorPool) {
        Engine::Log::Warning("MeteoFrenzyController: no meteorPool; meteor skipped");
        return;
    }
    MeteoItem* meteor = meteorPool->BorrowObject<MeteoItem>();
    if (!meteor) {
        Engine::Log::Warning("MeteoFrenzyController: the meteor pool's template has no MeteoItem; meteor skipped");
        return;
    }
    const glm::vec3 aim = dinoMe ? dinoMe->transform()->position() : glm::vec3(0.0f);
    meteor->SetArena(Engine::Ref<Arena>(arena()));
    meteor->MeteoInit(glm::vec3(aim.x, 0.0f, aim.z), static_cast<float>(xRandom), timeMeteoDrop);
}

} // namespace Dino
