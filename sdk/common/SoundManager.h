#pragma once
// SoundManager: plays named sounds placed as children of its object, with the sound, music and
// vibration switches (settings "onSound", "onMusic", "onVibration": int 1 on, 0 off, no key on).
//
//     SoundManager::Play("Click");       // the child object "Click" with a Sound and an AudioSource
//     SoundManager::OnMusic(false);      // stored; every music sound goes silent
//     SoundManager::Vibrate();           // a light impact, when vibration is on
//
// When it wakes it reads the switches and registers the Sound of each active descendant by
// object name, in hierarchy order; the first name met twice stops the registration there
// (logged "Sound exist: <name>"), so later children are not registered. Unknown names and calls
// without a manager do nothing. One instance, kept across scene loads; a second one destroys
// its own object. Main thread only.

#include "sdk/common/SettingKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RuntimeLocal.h"
#include "platform/engine/ServiceInstance.h"
#include "sdk/common/Sound.h"

#include <map>
#include <string>
#include <vector>

namespace KelvoCommon {

class SoundManager : public Engine::Behaviour, public Engine::ServiceInstance<SoundManager> {
public:
    static constexpr const char* kSoundKey = SettingKeys::Sound.data();
    static constexpr const char* kMusicKey = SettingKeys::Music.data();
    static constexpr const char* kVibrationKey = SettingKeys::Vibration.data();

    static inline Engine::RegisteredInstance<SoundManager> INSTANCE;
    // The runtime's switches, read from the settings when the manager wakes.
    static inline Engine::RuntimeLocal<bool> onSound{true};
    static inline Engine::RuntimeLocal<bool> onMusic{true};
    static inline Engine::RuntimeLocal<bool> onVibration{true};

    std::map<std::string, Engine::Ref<Sound>> dicSound;
    std::vector<Engine::Ref<Sound>> listMusic;

    void Awake() override;

    static void Play(const std::string& name);
    static void Stop(const std::string& name);
    static void OnSound(bool on);
    static void OnMusic(bool on);
    static void OnVibration(bool on);
    // Every registered music sound to its start volume while music is on, else to 0.
    static void ApplyMusicSwitch();
    // Through the haptics service, when vibration is on.
    static void Vibrate();
    static void VibrateMedium();

private:
    static Sound* Find(const std::string& name);
};

} // namespace KelvoCommon
