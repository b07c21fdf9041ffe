#pragma once
// ZuVibrationManager: one buzz, or a pattern of buzzes, through the device's vibration service
// (Engine::Services::Vibration()).
//
//   ZuVibrationManager::Instance()->StartVibrate(1, 0, 0.3f); // buzzes at 0, 0.3, 0.6 and 0.9 s
//
// StartVibrate(duration, delayFirst, delayTurn) waits delayFirst seconds, then buzzes and waits
// delayTurn seconds while the time left (duration, less delayTurn after each buzz) is above 0.
// A delayTurn of 0 or less buzzes once (a pattern that never spends its time would never end).
// Waits are scaled time, so a paused game pauses the pattern. Starting a pattern stops the
// running one; so does StopVibrate, and deactivating the manager.
//
// Single instance surviving scene loads: a second one destroys its own object when it wakes.

#include "platform/engine/Component.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/engine/Sequence.h"

namespace ZuSdk {

class ZuVibrationManager : public Engine::Behaviour, public Engine::ServiceInstance<ZuVibrationManager> {
public:
    float duration = 0;  // seconds the running pattern lasts
    float delay = 0;     // seconds between its buzzes
    float countdown = 0; // seconds of it left
    Engine::SequenceHandle ieVibration;

    template <class B>
    static void Reflect(B& b) {
        b.Field("duration", &ZuVibrationManager::duration)
            .Field("delay", &ZuVibrationManager::delay)
            .Field("countdown", &ZuVibrationManager::countdown);
    }

    void VibrateOne();
    void StartVibrate(float seconds, float delayFirst, float delayTurn);
    void StopVibrate();
    bool IsVibrating() const { return running_; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Sequence Pattern(float delayFirst);
    bool running_ = false;
};

} // namespace ZuSdk
