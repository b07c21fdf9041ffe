/*
 * Moves the rig in MoveCamera alone and steers it through transTarget and speedFollowCamera. The
 * zoom coroutine sets those two, starts the size tweens and then waits until the per-frame follow
 * has brought the rig close enough. Queue starts the coroutine when none is running; a running one
 * takes new steps from zoomConfigs.
 */
#include "game/play/CameraFollow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

#include <algorithm>

namespace Dino {

glm::vec3 CameraFollow::Goal() const {
    const Engine::Transform* target = transTarget.Get();
    return target ? target->position() + distance : transform()->position();
}

void CameraFollow::MoveCamera() {
    if (!transTarget) return;
    const glm::vec3 goal = Goal();
    Engine::Transform* rig = transform();
    if (speedFollowCamera > 0) {
        const glm::vec3 pos = rig->position();
        const glm::vec3 to = goal - pos;
        const float left = glm::length(to);
        const float step = speedFollowCamera * Engine::Time::deltaTime();
        // With 5 units left, speed 10 and a 0.1 s frame, the rig moves 1 unit. Landing on the goal
        // once `left` is within the step prevents overshoot and a division by zero.
        rig->SetPosition(left <= step ? goal : pos + to * (step / left));
    } else {
        rig->SetPosition(goal);
    }
}

void CameraFollow::Start() {
    // Replaces whatever mainTarget held before.
    mainTarget = transTarget;
    MoveCamera();
}

void CameraFollow::LateUpdate() { MoveCamera(); }

void CameraFollow::OnDisable() {
    // Deactivation ends the zoom sequence silently; a later request must be able to start one.
    ieWaitZoomLocation = {};
}

void CameraFollow::ZoomInToTarget(const std::vector<Engine::Ref<Engine::Transform>>& trans, float timeDelay) {
    Queue(trans, timeDelay, true);
}

void CameraFollow::ZoomOutToTarget(const std::vector<Engine::Ref<Engine::Transform>>& trans, float timeDelay) {
    Queue(trans, timeDelay, false);
}

void CameraFollow::Queue(const std::vector<Engine::Ref<Engine::Transform>>& trans, float timeDelay, bool zoomIn) {
    if (!allowZoom) return;
    for (const auto& t : trans)
        if (t) zoomConfigs.push_back(CamZoomConfig{t, zoomIn, timeDelay});
    if (!ieWaitZoomLocation && !zoomConfigs.empty()) ieWaitZoomLocation = StartSequence(WaitZoomLocation());
}

float CameraFollow::PrepareMove() {
    const float d = glm::length(Goal() - transform()->position());
    if (timeMoveCamera <= 0) {
        speedFollowCamera = 0; // no move time: rigid, on the goal in the next follow step
        return 0;
    }
    // At 0.5 s, 8 units give speed 16; 2 units would give 4, so the speed is raised to 10 and the
    // move takes 0.2 s.
    speedFollowCamera = d / timeMoveCamera;
    if (speedFollowCamera >= kMinMoveSpeed) return timeMoveCamera;
    speedFollowCamera = kMinMoveSpeed;
    return d > 0 ? d / kMinMoveSpeed : 0;
}

void CameraFollow::AnimateSize(float to, float seconds) {
    for (const Engine::Ref<Engine::Camera>& ref : {cam, camui}) {
        Engine::Camera* camera = ref.Get();
        if (!camera) continue;
        if (seconds <= 0) {
            camera->orthographicSize = to;
            continue;
        }
        Engine::Tween::Value(camera->orthographicSize, to, seconds, [ref](float v) {
            if (Engine::Camera* c = ref.Get()) c->orthographicSize = v;
        }).SetLink(gameObject());
    }
}

Engine::Sequence CameraFollow::WaitZoomLocation() {
    // A target destroyed on the way counts as reached: there is nothing left to move to.
    auto arrived = [this] { return !transTarget || glm::length(Goal() - transform()->position()) <= kArriveDistance; };
    do {
        co_await Engine::EndOfFrame{};
        while (!zoomConfigs.empty()) {
            const CamZoomConfig step = zoomConfigs.front();
            // Copied and removed before any wait, since Queue can append meanwhile and move the
            // vector's elements.
            zoomConfigs.erase(zoomConfigs.begin());
            if (!step.trans) continue;
            // Set before PrepareMove, which measures the distance to Goal().
            transTarget = step.trans;
            const float seconds = PrepareMove();
            // Has to precede AnimateSize, which links its tweens to this same object.
            Engine::Tween::Cancel(gameObject());
            AnimateSize(step.isZoomIn ? zoomInSize : zoomOutSize, seconds);
            co_await Engine::WaitUntil{arrived};
            co_await Engine::WaitSeconds{step.timeDelay};
        }
        transTarget = mainTarget;
        AnimateSize(normalSize, PrepareMove());
        // A step queued during the return starts no second sequence, as the handle is still set;
        // the loop condition picks it up.
        co_await Engine::WaitUntil{arrived};
    } while (!zoomConfigs.empty());
    ieWaitZoomLocation = {};
    speedFollowCamera = 0;
}

} // namespace Dino
