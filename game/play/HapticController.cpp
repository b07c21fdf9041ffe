/*
 * Gates vibration behind one stored switch and plays it as single pulses or as a timed pattern.
 * Every pulse passes through Pulse, which checks the switch and then the device. A pattern is a
 * sequence that counts its remaining time down in a member, and a serial number keeps a replaced
 * pattern from clearing the state of its successor.
 */
#include "game/play/HapticController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/services/Services.h"

namespace Dino {

Engine::RuntimeLocal<bool> HapticController::isHapticOn{true};

HapticController* HapticController::Instance() {
    if (HapticController* live = Registered()) return live;
    if (!Engine::Runtime::Current()) return nullptr;
    if (auto* found = Engine::FindObjectOfType<HapticController>(); found && !found->IsDestroyPending()) return found;
    if (!Engine::SceneManager::GetActiveScene()) return nullptr;
    // Awake registers it and moves it into the persistent scene.
    return Engine::GameObject::Create("HapticController")->AddComponent<HapticController>();
}

void HapticController::LoadSetting() {
    isHapticOn = !Engine::Settings::HasKey(kSettingKey) || Engine::Settings::GetInt(kSettingKey, 0) == 1;
}

void HapticController::Awake() {
    if (!RegisterInstance(Engine::SecondInstance::DestroyComponent)) return;
    Engine::DontDestroyOnLoad(gameObject());
    LoadSetting();
}

void HapticController::OnDestroy() { UnregisterInstance(); }

void HapticController::Pulse(float amplitude) {
    if (!isHapticOn) return;
    auto haptics = Engine::Services::Haptics();
    if (!haptics || !haptics->IsSupported()) return;
    haptics->PlayConstant(amplitude, 0, kPulseSeconds);
}

void HapticController::VibrateOne() { Pulse(kAmplitude); }

void HapticController::VibrateOneHard() { Pulse(kAmplitudeHard); }

void HapticController::SetOnOff(bool isOn) {
    // A running pattern is not stopped here, but its later pulses stay silent because Pulse reads
    // the switch each time.
    isHapticOn = isOn;
    Engine::Settings::SetInt(kSettingKey, isOn ? 1 : 0);
}

void HapticController::StartVibrate(float durationSeconds, float delayFirst, float delayTurn) {
    if (!isHapticOn) return;
    duration = durationSeconds;
    delay = delayTurn;
    countdown = durationSeconds;
    StopVibrate();
    // The serial and the running flag must be set before StartSequence, since the pattern can run
    // to its end inside that call and clear the flag; setting it afterwards would keep a finished
    // handle.
    const uint64_t serial = ++patternSerial_;
    patternRunning_ = true;
    const Engine::SequenceHandle handle = StartSequence(Pattern(delayFirst, serial));
    // A pattern with nothing to wait for has already ended here.
    if (patternRunning_ && patternSerial_ == serial && handle)
        ieVibration = handle;
    else
        patternRunning_ = false;
}

void HapticController::StopVibrate() {
    if (ieVibration) StopSequence(ieVibration);
    ieVibration = {};
    patternRunning_ = false;
}

void HapticController::OnDisable() {
    // Deactivation ends the pattern's sequence without a word.
    if (!gameObject()->activeInHierarchy()) {
        ieVibration = {};
        patternRunning_ = false;
    }
}

Engine::Sequence HapticController::Pattern(float delayFirst, uint64_t serial) {
    if (delayFirst > 0) co_await Engine::WaitSeconds{delayFirst};
    // With a duration of 1 and a delay of 0.4, the countdown goes 1, 0.6, 0.2, -0.2, so three
    // pulses play, at 0, 0.4 and 0.8 seconds after the first delay.
    while (countdown > 0) {
        VibrateOne();
        // Without a positive step the countdown would never run out.
        if (!(delay > 0)) break;
        co_await Engine::WaitSeconds{delay};
        countdown -= delay;
    }
    if (patternSerial_ == serial) {
        ieVibration = {};
        patternRunning_ = false;
    }
}

} // namespace Dino
