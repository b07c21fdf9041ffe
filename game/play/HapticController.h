#pragma once
// HapticController: the game's vibration switch and its pulses. One instance
// (Engine::ServiceInstance), on an object that survives scene loads; a second instance removes itself (the component
// only, so the object it was put on keeps its other components). Instance() is the registered one, else one found in
// the live scenes, else a new one on its own object (so the arena works when started without the start scene); nullptr
// only without a scene.
//
// The switch is isHapticOn, one per runtime (starting on), read from the settings key "HAPTIC_ON" when the
// instance wakes: no key, or the int 1, is on; any other stored value is off. SetOnOff writes
// 1 or 0.
// Pulses go to the haptics service (Engine::Services::Haptics) only when the switch is on and
// the device supports haptics.

#include "game/play/GameNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RuntimeLocal.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/engine/Sequence.h"

#include <cstdint>

namespace Dino {

class HapticController : public Engine::Behaviour, public Engine::ServiceInstance<HapticController> {
public:
    static constexpr const char* kSettingKey = SettingKeys::HapticOn.data();
    static constexpr float kAmplitude = 0.08f;
    static constexpr float kAmplitudeHard = 0.15f;
    static constexpr float kPulseSeconds = 0.03f;

    static Engine::RuntimeLocal<bool> isHapticOn;

    Engine::SequenceHandle ieVibration; // the running pattern, or none
    float duration = 0;                 // seconds of the running pattern
    float delay = 0;                    // seconds between its pulses
    float countdown = 0;                // seconds of it still to run

    template <class B>
    static void Reflect(B& b) {
        b.Field("duration", &HapticController::duration)
            .Field("delay", &HapticController::delay)
            .Field("countdown", &HapticController::countdown);
    }

    static HapticController* Instance();

    // One short pulse: every bite, hit, pickup and boss stun.
    void VibrateOne();
    // A harder pulse: the blast bonus.
    void VibrateOneHard();
    void SetOnOff(bool isOn);
    // When on: after delayFirst seconds, one pulse every delayTurn seconds while `duration`
    // seconds last (scaled time); replaces a running pattern. A delayTurn of 0 or less gives
    // a single pulse.
    void StartVibrate(float duration, float delayFirst, float delayTurn);
    void StopVibrate();

    // Reads "HAPTIC_ON" into isHapticOn.
    static void LoadSetting();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Pulse(float amplitude);
    Engine::Sequence Pattern(float delayFirst, uint64_t serial);

    uint64_t patternSerial_ = 0; // tells the running pattern from a replaced one
    bool patternRunning_ = false;
};

} // namespace Dino
