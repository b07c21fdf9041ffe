#pragma once
// ZuCameraShake: shakes its object (a camera) in its own x/y plane. Each frame of a shake the
// object sits at its resting place plus a fresh random offset of up to `curMagnitude` on x and
// y, at full strength for the first three quarters of `curDuration` and fading linearly to
// nothing in the last quarter; at the end it is back exactly at rest. Time is unscaled, so a
// shake started as a popup pauses the game still ends.
//
// The resting place is the local position when the shake starts, and the offsets are along
// the world x and y axes: on a root object that is the world position; on a child of a
// moving rig (a camera under its follow rig) the shake moves with the rig instead of pinning
// the camera where it was. Nothing else should move this object itself during a shake.
//
// ShakeCamera while a shake runs is ignored. With isLoop the shake starts again at each end.
// A shake of duration 0 or less (or not a number) is ignored. Deactivating the object ends
// the shake at once, back at rest, so the next ShakeCamera is heard.

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <glm/glm.hpp>

namespace ZuSdk {

class ZuCameraShake : public Engine::Behaviour {
public:
    float shakeDuration = 0.3f; // seconds
    float magnitude = 0.2f;     // world units
    bool isRunning = false;
    bool isAutoPlay = false; // shake with the fields above on the first frame
    bool isLoop = false;
    float curDuration = 0;
    float curMagnitude = 0;

    template <class B>
    static void Reflect(B& b) {
        b.Field("shakeDuration", &ZuCameraShake::shakeDuration)
            .Field("magnitude", &ZuCameraShake::magnitude)
            .Field("isRunning", &ZuCameraShake::isRunning)
            .Field("isAutoPlay", &ZuCameraShake::isAutoPlay)
            .Field("isLoop", &ZuCameraShake::isLoop)
            .Field("curDuration", &ZuCameraShake::curDuration)
            .Field("curMagnitude", &ZuCameraShake::curMagnitude);
    }

    // ShakeCamera(magnitude, shakeDuration).
    void ShakeCamera();
    void ShakeCamera(float magnitude, float duration);

    // Strength factor at progress p (elapsed / duration): 1 up to 0.75, then down to 0 at 1.
    static float Damper(float progress);

    void Start() override;
    void OnDisable() override;

private:
    Engine::Sequence Shake();
    void ApplyOffset(glm::vec2 worldOffset);

    glm::vec3 rest_{0.0f}; // local position at the start of the running shake
};

} // namespace ZuSdk
