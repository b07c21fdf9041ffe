/*
 * Turns an object by adding to its Euler angles, once in Start when random is set and then each
 * frame in Update while isRotate holds.
 */
#include "framework/ui/ZuAutoRotate.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace ZuSdk {

void ZuAutoRotate::Reload() { transform()->SetLocalEulerAngles({0, 0, 0}); }

void ZuAutoRotate::Start() {
    if (!random) return;
    const auto r = static_cast<float>(Engine::Random::Range(0, 360));
    // With velocity (0, 0, -90), a draw of 3 adds -270 degrees about z.
    transform()->SetLocalEulerAngles(transform()->localEulerAngles() + velocity * r);
}

void ZuAutoRotate::Update() {
    if (!isRotate) return;
    const glm::vec3 step = velocity * Engine::Time::deltaTime();
    if (isLocal) {
        transform()->SetLocalEulerAngles(transform()->localEulerAngles() + step);
    } else {
        transform()->SetEulerAngles(transform()->eulerAngles() + step);
    }
}

} // namespace ZuSdk
