#pragma once
// CameraFollow: the arena camera rig. Every frame (LateUpdate, after the dinosaurs moved) and
// once at start it moves towards `transTarget` + `distance`: rigidly when speedFollowCamera is
// 0, else straight towards the goal by at most speedFollowCamera × frame time (scaled).
//
// Zoom sequence (only while allowZoom): ZoomInToTarget/ZoomOutToTarget queue one step per
// transform; the rig visits each step's target in turn (orthographic size of `cam` and `camui`
// animated to zoomInSize or zoomOutSize), waits there the step's timeDelay, and at the end
// returns to mainTarget at normalSize and follows rigidly again. A move never runs slower than
// kMinMoveSpeed units per second. The game issues no zoom requests; they are editor data.

#include "game/play/CamZoomConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

#include <glm/glm.hpp>

#include <vector>

namespace Dino {

class CameraFollow : public Engine::Behaviour {
public:
    static constexpr float kMinMoveSpeed = 10;     // units per second
    static constexpr float kArriveDistance = 0.2f; // a zoom step has arrived within this distance

    Engine::Ref<Engine::Camera> cam;            // the arena camera
    Engine::Ref<Engine::Camera> camui;          // the UI camera, zoomed together with cam
    Engine::Ref<Engine::Transform> transTarget; // followed now
    glm::vec3 distance{0.0f};                   // camera position − target position
    float normalSize = 10;                      // orthographic size when not zoomed
    float zoomInSize = 6;
    float zoomOutSize = 14;
    float speedFollowCamera = 0;               // units per second; 0 follows rigidly
    float timeMoveCamera = 0.5f;               // seconds for a camera move
    Engine::Ref<Engine::Transform> mainTarget; // returned to after zooms; transTarget at start
    std::vector<CamZoomConfig> zoomConfigs;    // pending zoom steps, first is next
    bool allowZoom = false;
    Engine::SequenceHandle ieWaitZoomLocation; // the running zoom sequence, or null

    template <class B>
    static void Reflect(B& b) {
        b.Field("cam", &CameraFollow::cam)
            .Field("camui", &CameraFollow::camui)
            .Field("transTarget", &CameraFollow::transTarget)
            .Field("distance", &CameraFollow::distance)
            .Field("normalSize", &CameraFollow::normalSize)
            .Field("zoomInSize", &CameraFollow::zoomInSize)
            .Field("zoomOutSize", &CameraFollow::zoomOutSize)
            .Field("speedFollowCamera", &CameraFollow::speedFollowCamera)
            .Field("timeMoveCamera", &CameraFollow::timeMoveCamera)
            .Field("mainTarget", &CameraFollow::mainTarget)
            .Field("zoomConfigs", &CameraFollow::zoomConfigs)
            .Field("allowZoom", &CameraFollow::allowZoom);
    }

    // Queue one step per transform; nothing unless allowZoom. Null transforms are skipped.
    void ZoomInToTarget(const std::vector<Engine::Ref<Engine::Transform>>& trans, float timeDelay);
    void ZoomOutToTarget(const std::vector<Engine::Ref<Engine::Transform>>& trans, float timeDelay);
    void ChangeDistance(glm::vec3 nDistance) { distance = nDistance; }
    float TimeMoveCamera() const { return timeMoveCamera; }
    // One follow step towards the goal; nothing without a target.
    void MoveCamera();
    // The goal of the follow: transTarget + distance (the rig's own position without a target).
    glm::vec3 Goal() const;
    bool IsZooming() const { return static_cast<bool>(ieWaitZoomLocation); }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Queue(const std::vector<Engine::Ref<Engine::Transform>>& trans, float timeDelay, bool zoomIn);
    Engine::Sequence WaitZoomLocation();
    // Sets speedFollowCamera for a move to the current goal; returns its duration in seconds.
    float PrepareMove();
    void AnimateSize(float to, float seconds);
};

} // namespace Dino
