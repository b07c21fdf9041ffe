/*
 * Flies an item along an arc with a single tween, whose id is kept in moveTween_ (0 when there is
 * none). A new arc, StopMove and deactivation all cancel through that id, so two arcs never run
 * together.
 */
#include "game/play/ExpItem.h"

#include "game/play/MathParabola.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace Dino {

void ExpItem::MoveParabolGlobal(const glm::vec3& vFrom, const glm::vec3& vTo, const glm::vec3& eulerTarget, float time,
                                std::function<void()> callback, Engine::Ease moveType, float h) {
    StopMove();
    isMoving = true;
    Engine::Transform* t = transform();
    t->SetPosition(vFrom);
    gameObject()->SetActive(true);

    // From y 2 down to y 0 with `h` 0.5 this gives 1 + 0.8 + 0.5 = 2.3.
    const float height = std::fabs(vFrom.y - vTo.y) * 0.5f + 0.8f + h;
    const glm::vec3 start = t->position();
    const glm::vec3 startScale = t->localScale();
    const glm::vec3 startEuler = t->eulerAngles();
    Engine::Ref<ExpItem> self(this);
    moveTween_ = Engine::Tween::Value(0.0f, 1.0f, time,
                                      [self, start, vTo, height, startScale, startEuler, eulerTarget](float v) {
                                          if (!self) return;
                                          Engine::Transform* tr = self->transform();
                                          // An easing may overshoot 0 to 1. The position follows
                                          // it, but scale and rotation are held within their end
                                          // values.
                                          const float c = std::clamp(v, 0.0f, 1.0f);
                                          tr->SetPosition(MathParabola::Parabola(start, vTo, height, v));
                                          tr->SetLocalScale(startScale + (glm::vec3(1.0f) - startScale) * c);
                                          tr->SetEulerAngles(startEuler + (eulerTarget - startEuler) * c);
                                      })
                     .SetEase(moveType)
                     .SetLink(this)
                     .OnComplete([self, callback = std::move(callback)] {
                         if (!self) return;
                         self->isMoving = false;
                         // Cleared before the callback, which may therefore start a new arc
                         // without its id being wiped.
                         self->moveTween_ = 0;
                         if (callback) callback();
                     })
                     .id();
}

void ExpItem::StopMove() {
    if (moveTween_ != 0) Engine::Tween::Cancel(moveTween_);
    moveTween_ = 0;
    isMoving = false;
}

void ExpItem::OnDisable() { StopMove(); }

} // namespace Dino
