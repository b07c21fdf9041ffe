#pragma once
// The portal frenzy: a portal opens on one of the five special points and sends `maxEnemy`
// enemies, `timeSpwam` apart and `enemySpeedRate` times as fast, towards the 22 exits just
// outside the arena's edges in shuffled order (again from the first when there are more
// enemies than exits). It waits `timeDelay` before the first and after the last, then ends.

#include "game/play/Arena.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace Dino {

class DinoCircleFrenzyController : public Engine::Behaviour, public ArenaLink {
public:
    static constexpr float kExitOutside = 1.5f; // exits stand this far beyond the outer border

    Engine::Ref<Engine::GameObject> goPortal;
    float timeDelay = 1.0f;      // pause before the first and after the last enemy, seconds
    float timeSpwam = 0.25f;     // seconds between enemies
    float enemySpeedRate = 1.5f; // speed factor of its enemies (never 1: they are never special)
    int maxEnemy = 30;           // enemies per frenzy
    std::vector<glm::vec3> posEndTop, posEndBotom, posEndLeft, posEndRight;
    std::vector<glm::vec3> vtargets; // this frenzy's exits, shuffled
    float curTimeWait = 0;
    float curTimeSpwam = 0;
    int curEnemySpwam = 0;
    bool isLive = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("goPortal", &DinoCircleFrenzyController::goPortal)
            .Field("timeDelay", &DinoCircleFrenzyController::timeDelay)
            .Field("timeSpwam", &DinoCircleFrenzyController::timeSpwam)
            .Field("enemySpeedRate", &DinoCircleFrenzyController::enemySpeedRate)
            .Field("maxEnemy", &DinoCircleFrenzyController::maxEnemy)
            .Field("posEndTop", &DinoCircleFrenzyController::posEndTop)
            .Field("posEndBotom", &DinoCircleFrenzyController::posEndBotom)
            .Field("posEndLeft", &DinoCircleFrenzyController::posEndLeft)
            .Field("posEndRight", &DinoCircleFrenzyController::posEndRight)
            .Field("vtargets", &DinoCircleFrenzyController::vtargets)
            .Field("curTimeWait", &DinoCircleFrenzyController::curTimeWait)
            .Field("curTimeSpwam", &DinoCircleFrenzyController::curTimeSpwam)
            .Field("curEnemySpwam", &DinoCircleFrenzyController::curEnemySpwam)
            .Field("isLive", &DinoCircleFrenzyController::isLive);
    }

    // Builds the exits from the outer border (x = min, y = max of each pair): 4 below the
    // bottom edge, 4 above the top, 7 left of the left edge and 7 right of the right one.
    void Init(const glm::vec2& xBorder, const glm::vec2& yBorder);
    // Opens the portal on a random one of `special5Pos` and starts sending.
    void StartGame(const std::vector<glm::vec3>& special5Pos);
    // Stops sending and hides the portal; its enemies stay ordinary enemies.
    void EndGame(bool remove);

    void Update() override;
};

} // namespace Dino
