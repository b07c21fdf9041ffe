#include "framework/services/ZuVibrationManager.h"

#include "framework/services/ZuSingleInstance.h"
#include "platform/services/Services.h"

namespace ZuSdk {

ZuVibrationManager* ZuVibrationManager::Instance() { return ZuSingleInstance<ZuVibrationManager>::Get(true); }

void ZuVibrationManager::Awake() { ZuSingleInstance<ZuVibrationManager>::Claim(this, true); }

void ZuVibrationManager::OnDisable() { running_ = false; }

void ZuVibrationManager::OnDestroy() { ZuSingleInstance<ZuVibrationManager>::Release(this); }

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
    if (delayFirst > 0) co_await Engine::WaitSeconds{delayFirst};
    while (countdown > 0) {
        VibrateOne();
        if (delay <= 0) break;
        co_await Engine::WaitSeconds{delay};
        countdown -= delay;
    }
    running_ = false;
}

} // namespace ZuSdk
