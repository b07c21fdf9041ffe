/*
 * Works a label's rotation out afresh from the camera each frame, so nothing is carried over
 * between frames.
 */
#include "game/play/UILookAtCamera.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Dino {

void UILookAtCamera::Update() {
    const Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return;
    const Engine::Transform* parent = transform()->parent();
    // A root object subtracts zero, so it takes the camera's angles unchanged.
    const glm::vec3 parentAngles = parent ? parent->localEulerAngles() : glm::vec3(0.0f);
    transform()->SetLocalEulerAngles(cam->transform()->eulerAngles() - parentAngles);
}

} // namespace Dino
