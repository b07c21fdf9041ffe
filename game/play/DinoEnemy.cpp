/*
 * Moves one enemy along a straight line and takes it out of play on arrival. Init sets up a reused
 * object completely, Update steps it towards posEnd, and EndGame undoes the loan of model and
 * object. ChangeScale resizes it against the player's level meanwhile, with at most one size tween
 * held in ltScale.
 */
#include "game/play/DinoEnemy.h"

#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <string>

namespace Dino {

// Level 5 against player level 3 gives 1.3; the limits 0.4 and 1.75 are reached 4 levels below and
// 5 above.
float DinoEnemy::ScaleFor(int enemyLevel, int playerLV) {
    return 1.0f + std::clamp(float(enemyLevel - playerLV) * 0.15f, -0.6f, 0.75f);
}

void DinoEnemy::Init(int level_, int skin_, glm::vec3 poStart, glm::vec3 posEnd_, float speedRate) {
    level = level_;
    skin = skin_;
    posEnd = posEnd_;
    transform()->SetPosition(poStart);
    SetLabel("Lv." + std::to_string(level));
    LoadModel(skin);
    // Read after LoadModel, because the base speed comes from the borrowed model; without one the
    // speed is 0.
    speed = (subCharactor ? subCharactor->speed : 0.0f) * speedRate;
    if (subCharactor) subCharactor->SetAnimTimeScale(speedRate);
    isLive = true;
    transform()->SetLocalScale(glm::vec3(1.0f));
    gameObject()->SetActive(true);
    const glm::vec3 delta = posEnd - poStart;
    const float length = glm::length(delta);
    // A start on top of the end point gives a zero direction instead of a division by zero.
    direction = length > 0.00001f ? delta / length : glm::vec3(0.0f);
    SetFacing(poStart.x > 0);
    PlayAnimRun();
}

void DinoEnemy::Update() {
    if (!isLive) return;
    const glm::vec3 position = transform()->position();
    const float remaining = glm::length(posEnd - position);
    const float step = speed * Engine::Time::deltaTime();
    // A long frame or a fast enemy can step over the end point: arriving is reaching it
    // within the step as well as ending near it.
    if (remaining <= kArriveDistance || (step > 0 && step >= remaining)) {
        transform()->SetPosition(posEnd);
        EndGame(true);
        return;
    }
    const glm::vec3 next = position + direction * step;
    transform()->SetPosition(next);
    if (glm::length(posEnd - next) <= kArriveDistance) EndGame(true);
}

void DinoEnemy::EndGame(bool remove) {
    curAnim.clear();
    isLive = false;
    // A tween left running would go on resizing the object after it has gone back to the pool.
    if (ltScale.IsActive()) Engine::Tween::Cancel(ltScale.id());
    ltScale = {};
    GiveBackModel();
    if (Arena* a = arena()) a->GiveBackEnemy(this, remove);
}

void DinoEnemy::ChangeScale(int playerLV, float timeScale) {
    if (!isLive) return;
    if (ltScale.IsActive()) Engine::Tween::Cancel(ltScale.id());
    ltScale = {};
    const float s = ScaleFor(level, playerLV);
    if (timeScale <= 0) {
        transform()->SetLocalScale(glm::vec3(s));
        return;
    }
    // The callback holds a Ref and tests it, since the enemy may be gone when the tween completes.
    Engine::Ref<DinoEnemy> self(this);
    ltScale = Engine::Tween::Scale(transform(), glm::vec3(s), timeScale).SetLink(this).OnComplete([self] {
        if (self) self->ltScale = {};
    });
}

} // namespace Dino
