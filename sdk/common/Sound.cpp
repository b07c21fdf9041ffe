/*
 * Drives one AudioSource that Awake looks up and the other methods go through; the switches live
 * in SoundManager, so Play and ApplyMusicSwitch read them there.
 */
#include "sdk/common/Sound.h"

#include "sdk/common/SoundManager.h"

namespace KelvoCommon {

void Sound::Awake() {
    audioSound = GetComponent<Engine::AudioSource>();
    if (Engine::AudioSource* source = audioSound.Get()) startVolumn = source->volume();
}

void Sound::Play() {
    Engine::AudioSource* source = audioSound.Get();
    if (!source) return;
    if (isMusic) {
        // Sets every registered music sound back to its start volume or to 0, which overwrites a
        // volume set earlier through SetVolumn.
        SoundManager::ApplyMusicSwitch();
        ApplyMusicSwitch(); // also when this sound is not the manager's
        source->Play();
    } else if (SoundManager::onSound) {
        source->Play();
    }
}

void Sound::Stop() {
    if (Engine::AudioSource* source = audioSound.Get()) source->Stop();
}

void Sound::ResetVolumn() { SetVolumn(startVolumn); }

void Sound::SetVolumn(float volumn) {
    if (Engine::AudioSource* source = audioSound.Get()) source->SetVolume(volumn);
}

void Sound::ApplyMusicSwitch() {
    if (SoundManager::onMusic)
        ResetVolumn();
    else
        SetVolumn(0);
}

} // namespace KelvoCommon
