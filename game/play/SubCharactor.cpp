/*
 * Keeps an assigned animation player or finds one among the model's children, and passes playback
 * speed to it.
 */
#include "game/play/SubCharactor.h"

#include "platform/engine/GameObject.h"

namespace Dino {

void SubCharactor::Awake() {
    if (!_skeAnim) _skeAnim = gameObject()->GetComponentInChildren<Engine::SkeletonAnimation>(true);
}

void SubCharactor::SetAnimTimeScale(float timeScale) {
    if (_skeAnim) _skeAnim->timeScale = timeScale;
}

} // namespace Dino
