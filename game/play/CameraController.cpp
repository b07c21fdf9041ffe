#include "game/play/CameraController.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/RectTransform.h"

namespace Dino {

glm::vec3 CameraController::ScreenPointToGround(glm::vec2 screen) const {
    const Engine::Camera* camera = _camera.Get();
    if (!camera) return glm::vec3(0.0f);
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(screen), kRayLength, layerMask, hit)) return glm::vec3(0.0f);
    return hit.point;
}

glm::vec3 CameraController::ScreenUIPointToRay(const Engine::GameObject* goUI) const {
    const Engine::Camera* camera = _camera.Get();
    if (!goUI || !camera) return glm::vec3(0.0f);
    // A marker on a screen canvas has a world position in front of the UI camera, which the
    // arena camera would project elsewhere: its pixel comes from its own canvas.
    glm::vec2 screen;
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(goUI->transform());
    const Engine::Canvas* canvas = rect ? Engine::CanvasOf(*goUI) : nullptr;
    if (canvas && canvas->renderMode != Engine::RenderMode::WorldSpace)
        screen = Engine::LocalToScreen(*canvas, *rect).Map(glm::vec2(0.0f));
    else
        screen = glm::vec2(camera->WorldToScreenPoint(goUI->transform()->position()));
    return ScreenPointToGround(screen);
}

} // namespace Dino
