#include "framework/services/ZuVibrationManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"

#include <algorithm>

namespace ZuSdk {

void ZuVibrationManager::Awake() {
    if (RegisterInstance()) Engine::DontDestroyOnLoad(transform()->root()->gameObject());
}

void ZuVibrationManager::OnDisable() { running_ = false; }

void ZuVibrationManager::OnDestroy() { UnregisterInstance(); }

void ZuVibrationManager::VibrateOne() {
    if (auto motor = Engine::Services::Vibration()) motor->Vibrate();
}

void ZuVibrationManager::StartVibrate(float seconds, float delayFirst, float delayTurn) {
    duration = seconds;
    delay = delayTurn;
    countdown = seconds;
    StopVibrate();
    running_ = true;
    ieVibration = StartSequence(Pattern(delayFirst));
    if (!ieVibration) running_ = false;
}

void ZuVibrationManager::StopVibrate() {
    if (ieVibration) StopSequence(ieVibration);
    ieVibration = {};
    running_ = false;
}

Engine::Sequence ZuVibrationManager::Pattern(float delayFirst) {
    // Buzzes keep to a schedule from the start rather than waiting turn after turn, so frame
    // lengths never add up to drift: each comes in the first frame at or past its time.
    constexpr double kSlack = 1e-4; // float frame times summed
    double next = Engine::Time::time() + std::max(0.0f, delayFirst);
    while (true) {
        if (Engine::Time::time() + kSlack < next)
            co_await Engine::WaitUntil{[next] { return Engine::Time::time() + kSlack >= next; }};
        if (countdown <= 0) break;
        VibrateOne();
        if (delay <= 0) break;
        next += delay;
        countdown -= delay;
    }
    running_ = false;
}

} // namespace ZuSdk
