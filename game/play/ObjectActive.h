#pragma once
// Switching objects that may be missing (not wired in the template, or destroyed since).

#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
}

namespace Dino {

// SetActive on a possibly missing object.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active);

} // namespace Dino
