#pragma once
// Scene lookups by name for the single-instance bases. They walk every live object, so use
// them on first use, not per frame. Main thread; without a runtime they find nothing.

#include "platform/engine/GameObject.h"

#include <string_view>

namespace KelvoCommon {

// The first active object named `name` in the live scenes (the persistent scene last), at any
// depth; objects whose destruction is pending do not count. nullptr when there is none.
Engine::GameObject* FindSceneObject(std::string_view name);

} // namespace KelvoCommon
