#pragma once
// CameraController: projects screen-space markers onto the arena ground. The gameplay
// controller measures the arena with it at start-up (spawn rows, borders): a marker placed on
// a screen canvas gives the ground point seen under it.

#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

#include <glm/glm.hpp>

namespace Dino {

class CameraController : public Engine::Behaviour {
public:
    static constexpr float kRayLength = 100; // world units a marker ray reaches

    Engine::Ref<Engine::Camera> _camera; // the arena camera
    Engine::LayerMask layerMask;         // ground layers

    template <class B>
    static void Reflect(B& b) {
        b.Field("_camera", &CameraController::_camera).Field("layerMask", &CameraController::layerMask);
    }

    // The ground point under `goUI`: a UI object is taken at its pivot's screen pixel (through
    // its canvas), any other object at `_camera`'s projection of its position. (0, 0, 0) when
    // the ray misses the ground, or without a camera or object.
    glm::vec3 ScreenUIPointToRay(const Engine::GameObject* goUI) const;
    // The ground point under screen pixel `screen`, or (0, 0, 0).
    glm::vec3 ScreenPointToGround(glm::vec2 screen) const;
};

} // namespace Dino
