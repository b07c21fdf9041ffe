#pragma once
// A piece of meat the player swallows for EXP (trigger tag "EXP"). Lent by the controller's
// expPool; thrown in an arc by meteors, the boss and meteor kills. It can be swallowed while
// it still flies: going back to the pool cancels the arc.

#include "framework/ui/ZuObjectPoolItem.h"
#include "platform/tween/Ease.h"

#include <glm/glm.hpp>

#include <functional>

namespace Dino {

class ExpItem : public ZuSdk::ZuObjectPoolItem {
public:
    double exp = 0;        // EXP it gives; 0 or less: a fixed share of the level (PlayerEatExp)
    bool isMoving = false; // an arc is running

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuObjectPoolItem>().Field("exp", &ExpItem::exp).Field("isMoving", &ExpItem::isMoving);
    }

    // Cancels a running arc, puts the item at `vFrom` (world), activates it and flies it to `vTo`
    // in `time` seconds with easing `moveType`, peaking |vFrom.y − vTo.y| / 2 + 0.8 + `h` above
    // the straight line. Scale blends to 1 and rotation to `eulerTarget` (degrees) on the way.
    // `callback` (may be empty) runs on landing, after isMoving turns false.
    void MoveParabolGlobal(const glm::vec3& vFrom, const glm::vec3& vTo, const glm::vec3& eulerTarget, float time,
                           std::function<void()> callback, Engine::Ease moveType, float h);
    // Ends a running arc where it is, without its callback.
    void StopMove();

    // Going back to the pool (or any deactivation) ends the arc.
    void OnDisable() override;

private:
    int moveTween_ = 0;
};

} // namespace Dino
