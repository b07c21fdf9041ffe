/*
 * Runs each shake as one engine sequence that moves the object around a resting place read afresh
 * at the start of every pass. ShakeCamera stores strength and length; Shake then damps random
 * offsets by progress and hands them to ApplyOffset. While isRunning is set no second shake
 * starts, since it would take a displaced position for the resting place.
 */
#include "framework/ui/ZuCameraShake.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <algorithm>

namespace ZuSdk {

// Progress 0.9 gives 4 * 0.9 - 3 = 0.6, so a strength of 0.4; the clamp keeps the result at 0 when
// the last frame overshoots the duration.
float ZuCameraShake::Damper(float progress) { return 1.0f - std::clamp(4.0f * progress - 3.0f, 0.0f, 1.0f); }

void ZuCameraShake::Start() {
    if (isAutoPlay) ShakeCamera(magnitude, shakeDuration);
}

void ZuCameraShake::ShakeCamera() { ShakeCamera(magnitude, shakeDuration); }

void ZuCameraShake::ShakeCamera(float shakeMagnitude, float duration) {
    if (isRunning) return;
    // A pass that takes no time would loop within one frame for ever.
    if (!(duration > 0)) return;
    curMagnitude = shakeMagnitude;
    curDuration = duration;
    StartSequence(Shake());
}

void ZuCameraShake::ApplyOffset(glm::vec2 worldOffset) {
    Engine::Transform* t = transform();
    glm::vec3 offset(worldOffset, 0.0f);
    // The w of 0 leaves out the parent's translation, so the offset is only turned and scaled into
    // local space.
    if (const Engine::Transform* parent = t->parent())
        offset = glm::vec3(parent->worldToLocalMatrix() * glm::vec4(offset, 0.0f));
    t->SetLocalPosition(rest_ + offset);
}

Engine::Sequence ZuCameraShake::Shake() {
    do {
        isRunning = true;
        rest_ = transform()->localPosition();
        float elapsed = 0;
        while (elapsed < curDuration) {
            elapsed += Engine::Time::unscaledDeltaTime();
            const float strength = curMagnitude * Damper(elapsed / curDuration);
            const float a = Engine::Random::value();
            const float b = Engine::Random::value();
            ApplyOffset({(2 * a - 1) * strength, (2 * b - 1) * strength});
            co_await Engine::NextFrame{};
        }
        transform()->SetLocalPosition(rest_);
        isRunning = false;
    } while (isLoop);
}

void ZuCameraShake::OnDisable() {
    if (!isRunning || gameObject()->activeInHierarchy()) return;
    // Deactivation ends the sequence silently; put the camera back so it does not stay off.
    transform()->SetLocalPosition(rest_);
    isRunning = false;
}

} // namespace ZuSdk
