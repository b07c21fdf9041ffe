#pragma once
// One meteor of the meteor rain. The item stands on the aim point; its rock (goMeteo) falls
// in the item's local space from (±10, 15, 0) to the origin in the launch time, while the
// ground marker shows where it will hit. At impact the marker and rock go, the explosion,
// crater and blast volume come, a valueless EXP item is thrown, and `timeEnd` later the item
// returns to its pool. Its EXP item and its blast belong to the arena of the rain that
// launched it.

#include "framework/ui/ZuObjectPoolItem.h"
#include "framework/ui/ZuObjectPoolManager.h"
#include "game/play/Arena.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

namespace Dino {

class MeteoItem : public ZuSdk::ZuObjectPoolItem, public ArenaLink {
public:
    static constexpr float kStartHeight = 15.0f; // rock start above the aim point
    static constexpr float kStartSide = 10.0f;   // rock start beside it, times xStart
    static constexpr float kTimeAfterImpact = 2.0f;

    Engine::Ref<ZuSdk::ZuObjectPoolManager> poolManager; // none: the pool it hangs under
    Engine::Ref<Engine::GameObject> goMeteo;             // the falling rock, a child
    Engine::Ref<Engine::GameObject> goWarning;           // ground marker
    Engine::Ref<Engine::GameObject> goFxDecal;           // crater
    Engine::Ref<Engine::GameObject> goFxExplosion;
    Engine::Ref<Engine::GameObject> goAttackArea; // blast volume with an AttackArea
    float speed = 0;                              // units per second of the rock
    float timeEnd = 0;                            // seconds left after impact
    glm::vec3 direction{0.0f};                    // the rock's fall, unit vector, local space

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuObjectPoolItem>()
            .Field("poolManager", &MeteoItem::poolManager)
            .Field("goMeteo", &MeteoItem::goMeteo)
            .Field("goWarning", &MeteoItem::goWarning)
            .Field("goFxDecal", &MeteoItem::goFxDecal)
            .Field("goFxExplosion", &MeteoItem::goFxExplosion)
            .Field("goAttackArea", &MeteoItem::goAttackArea)
            .Field("speed", &MeteoItem::speed)
            .Field("timeEnd", &MeteoItem::timeEnd)
            .Field("direction", &MeteoItem::direction);
    }

    // Launches: the item at `pos` (world, the aim point on the ground), the rock at local
    // (xStart × 10, 15, 0) falling to the origin in `time` seconds; rock and marker on, crater,
    // explosion and blast off; item active.
    void MeteoInit(const glm::vec3& pos, float xStart, float time);

    void Update() override;

private:
    void Impact();
    void ReturnToPool();
};

} // namespace Dino
