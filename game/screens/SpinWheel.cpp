#include "game/screens/SpinWheel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <utility>

namespace Dino {

void SpinWheel::StartSpin(int item, std::function<void()> callback) {
    onSpinDone = std::move(callback);
    const int turns = Engine::Random::Range(kTurnsMin, kTurnsMax + 1);
    randomTime = turns;
    itemNumber = item;
    StartSequence(SpinTheWheel(float(turns) * kSecondsPerTurn, StopAngle(turns, item)));
}

void SpinWheel::OnDisable() {
    spinning = false;
    onSpinDone = nullptr;
}

Engine::Sequence SpinWheel::SpinTheWheel(float time, float maxAngle) {
    spinning = true;
    Engine::Transform* wheel = transform();
    // Eased from where the wheel rests to the stop angle, so a second spin starts without a
    // jump; the stop is absolute, whatever the start.
    const float start = wheel->localEulerAngles().z;
    const Engine::Ease curve = animationCurves.empty()
                                   ? Engine::Ease::OutCubic
                                   : animationCurves[size_t(Engine::Random::Range(0, int(animationCurves.size())))];
    float timer = 0;
    while (timer < time) {
        const float progress = Engine::EaseValue(curve, timer / time);
        wheel->SetLocalEulerAngles({0, 0, start + (maxAngle - start) * progress});
        timer += Engine::Time::deltaTime();
        co_await Engine::NextFrame{};
    }
    wheel->SetLocalEulerAngles({0, 0, maxAngle});
    spinning = false;
    if (onSpinDone) {
        // The callback may start the next spin, which sets onSpinDone anew.
        std::function<void()> done = std::move(onSpinDone);
        onSpinDone = nullptr;
        done();
    }
}

} // namespace Dino
