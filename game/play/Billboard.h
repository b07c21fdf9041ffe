#pragma once
// Turning world labels and bars towards the camera.

#include <glm/glm.hpp>

namespace Engine {
class Transform;
}

namespace Dino {

// Turns `transform` so its forward (+Z) points at `target`, world up kept up. Leaves it alone
// when the target is at its position; straight above or below it keeps the current yaw.
void LookAt(Engine::Transform& transform, const glm::vec3& target);

// Looks at (own x, camera's y, camera's z): a tilt about x only. False without a main camera.
bool LookAtCameraOnlyZ(Engine::Transform& transform);

} // namespace Dino
