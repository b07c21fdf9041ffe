#include "game/play/Billboard.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace Dino {

void LookAt(Engine::Transform& transform, const glm::vec3& target) {
    const glm::vec3 d = target - transform.position();
    const float length = glm::length(d);
    if (!(length > 1e-6f)) return;
    const glm::vec3 dir = d / length;
    // Euler angles apply Z, X, Y: forward is (sin yaw cos pitch, −sin pitch, cos yaw cos pitch).
    const float pitch = glm::degrees(std::asin(glm::clamp(-dir.y, -1.0f, 1.0f)));
    const float horizontal = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    const float yaw = horizontal > 1e-6f ? glm::degrees(std::atan2(dir.x, dir.z)) : transform.eulerAngles().y;
    transform.SetEulerAngles({pitch, yaw, 0});
}

bool LookAtCameraOnlyZ(Engine::Transform& transform) {
    const Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return false;
    const glm::vec3 c = cam->transform()->position();
    LookAt(transform, {transform.position().x, c.y, c.z});
    return true;
}

} // namespace Dino
