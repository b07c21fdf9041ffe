/*
 * Passes the switch on to a present object; a missing one is skipped.
 */
#include "game/play/ObjectActive.h"

#include "platform/engine/GameObject.h"

namespace Dino {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace Dino
