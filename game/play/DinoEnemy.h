#pragma once
// DinoEnemy: a dinosaur that crosses the arena in a straight line from its start to `posEnd`
// and leaves there, unless the player eats it or a meteor or BOOM destroys it first. Lent by
// the controller's enemy pool and listed in its `enemies` while in play; leaving play is
// reported to its arena (GiveBackEnemy).

#include "game/play/DinoBase.h"
#include "platform/tween/TweenHandle.h"

#include <glm/glm.hpp>

namespace Dino {

class DinoEnemy : public DinoBase {
public:
    Engine::TweenHandle ltScale; // running size animation, or none
    glm::vec3 direction{0.0f};   // unit vector of travel
    glm::vec3 posEnd{0.0f};      // where it leaves
    int skin = 0;                // 0 or 1 plain look, 2 special look

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<DinoBase>()
            .Field("direction", &DinoEnemy::direction)
            .Field("posEnd", &DinoEnemy::posEnd)
            .Field("skin", &DinoEnemy::skin);
    }

    // Distance to posEnd at which the enemy counts as arrived.
    static constexpr float kArriveDistance = 0.2f;

    void Init(int level, int skin, glm::vec3 poStart, glm::vec3 posEnd, float speedRate);
    // Leaves play: model back to its pool, object back to the controller's enemy pool; with
    // `remove` also off the controller's list. Harmless on an enemy already out of play.
    void EndGame(bool remove);
    // Uniform size 1 + clamp((level − playerLV) × 0.15, −0.6, 0.75): at once when `timeScale`
    // ≤ 0, else animated over `timeScale` seconds. Nothing unless isLive.
    void ChangeScale(int playerLV, float timeScale);
    static float ScaleFor(int enemyLevel, int playerLV);

    void Update() override;
};

} // namespace Dino
