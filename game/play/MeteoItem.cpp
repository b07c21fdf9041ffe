/*
 * Takes one pooled meteor through its fall and its aftermath. MeteoInit sets the course and the
 * starting look, and Update then uses the rock's own active flag as the phase: while it is on the
 * rock moves, and once Impact has switched it off timeEnd runs down until the item goes back to
 * its pool.
 */
#include "game/play/MeteoItem.h"

#include "game/play/GameAudio.h"
#include "game/play/ObjectActive.h"
#include "game/play/AttackArea.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace Dino {

namespace {

// Shortest fall time accepted, so a launch time of 0 still lands on the next frame.
constexpr float kMinFallTime = 0.0001f;

} // namespace

void MeteoItem::MeteoInit(const glm::vec3& pos, float xStart, float time) {
    transform()->SetPosition(pos);
    timeEnd = 0;
    const glm::vec3 start(xStart * kStartSide, kStartHeight, 0.0f);
    // The start height is never 0, so the vector has a length to normalize even with xStart at 0.
    direction = glm::normalize(-start);
    // With xStart 1 and time 1.2 the path is √325 ≈ 18.03 long, so the speed is about 15.02.
    speed = glm::length(start) / std::max(time, kMinFallTime);
    if (goMeteo) {
        goMeteo->transform()->SetLocalPosition(start);
        // The rock is drawn flying to the right; one from the right mirrors it.
        for (Engine::SpriteRenderer* sprite : goMeteo->GetComponentsInChildren<Engine::SpriteRenderer>(true))
            sprite->flipX = xStart > 0;
    }
    SetActive(goMeteo, true);
    SetActive(goWarning, true);
    // A reused item still has these on from its last impact.
    SetActive(goFxDecal, false);
    SetActive(goFxExplosion, false);
    SetActive(goAttackArea, false);
    gameObject()->SetActive(true);
}

void MeteoItem::Update() {
    const float dt = Engine::Time::deltaTime();
    if (goMeteo && goMeteo->activeSelf()) {
        Engine::Transform* rock = goMeteo->transform();
        const glm::vec3 next = rock->localPosition() + direction * speed * dt;
        // Height alone decides the landing, because the path runs straight to the local origin and
        // x reaches 0 together with y.
        if (next.y <= 0) {
            // Land exactly on the aim point: a long frame must not carry the rock past it.
            rock->SetLocalPosition(glm::vec3(0.0f));
            Impact();
        } else {
            rock->SetLocalPosition(next);
        }
        return;
    }
    timeEnd -= dt;
    if (timeEnd <= 0) ReturnToPool();
}

void MeteoItem::Impact() {
    SetActive(goMeteo, false);
    SetActive(goWarning, false);
    SetActive(goFxExplosion, true);
    SetActive(goFxDecal, true);
    // The blast gets its arena before it is switched on, so it is never active with the arena of
    // an earlier launch.
    if (goAttackArea)
        if (auto* blast = goAttackArea->GetComponent<AttackArea>()) blast->SetArena(Engine::Ref<Arena>(arena()));
    SetActive(goAttackArea, true);
    PlayGameSound("sfx_explosion_boom");
    const glm::vec3 at = transform()->position();
    if (Arena* controller = arena()) {
        const glm::vec3 drop =
            at + glm::vec3(Engine::Random::Range(-0.4f, 0.4f), 0.0f, Engine::Random::Range(-0.4f, 0.4f));
        controller->CreateExpDrop(at, drop, -1);
    }
    timeEnd = kTimeAfterImpact;
}

void MeteoItem::ReturnToPool() {
    ZuSdk::ZuObjectPoolManager* pool =
        poolManager ? poolManager.Get() : GetComponentInParent<ZuSdk::ZuObjectPoolManager>();
    if (pool)
        pool->GiveBackObject(gameObject());
    else
        gameObject()->SetActive(false);
}

} // namespace Dino
