/*
 * Keeps a table from name to Sound and a list of music sounds, both filled in Awake, behind static
 * functions that look up the current INSTANCE. A switch change goes to the static flag and to the
 * settings, where the next Awake reads it back. A music change is also pushed to the registered
 * sounds at once, while a sound effect looks at its flag only when it is played.
 */
#include "sdk/common/SoundManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/services/Services.h"

namespace KelvoCommon {
namespace {

// A stored value other than 1, such as 2, reads as off.
bool ReadSwitch(const char* key) { return Engine::Settings::GetInt(key, 1) == 1; }
void StoreSwitch(const char* key, bool on) { Engine::Settings::SetInt(key, on ? 1 : 0); }

// The Sounds of `object` and its active descendants, depth first. Walks the objects' own
// switches: while the manager wakes, its children are not yet marked active in the hierarchy.
void CollectSounds(Engine::GameObject* object, std::vector<Sound*>& out) {
    // The whole recursion shares one vector, so this call has to append to it, not replace its
    // contents.
    object->GetComponents(out);
    for (size_t i = 0; i < object->childCount(); ++i)
        if (Engine::GameObject* child = object->child(i); child->activeSelf()) CollectSounds(child, out);
}

} // namespace

void SoundManager::Awake() {
    if (!RegisterInstance()) return;
    Engine::DontDestroyOnLoad(gameObject());
    onVibration = ReadSwitch(kVibrationKey);
    onSound = ReadSwitch(kSoundKey);
    onMusic = ReadSwitch(kMusicKey);
    std::vector<Sound*> sounds;
    CollectSounds(gameObject(), sounds);
    for (Sound* sound : sounds) {
        const std::string& name = sound->name();
        if (dicSound.contains(name)) {
            Engine::Log::Debug("Sound exist: " + name);
            break;
        }
        dicSound[name] = sound;
        if (sound->isMusic) listMusic.push_back(sound);
    }
}

Sound* SoundManager::Find(const std::string& name) {
    SoundManager* manager = INSTANCE.Get();
    if (!manager) return nullptr;
    // Uses find because operator[] would add an empty entry for an unknown name.
    auto it = manager->dicSound.find(name);
    return it == manager->dicSound.end() ? nullptr : it->second.Get();
}

void SoundManager::Play(const std::string& name) {
    if (Sound* sound = Find(name)) sound->Play();
}

void SoundManager::Stop(const std::string& name) {
    if (Sound* sound = Find(name)) sound->Stop();
}

void SoundManager::OnSound(bool on) {
    // An effect that is already playing goes on; the flag counts from the next Play.
    onSound = on;
    StoreSwitch(kSoundKey, on);
}

void SoundManager::OnMusic(bool on) {
    // Set before ApplyMusicSwitch, because each Sound reads this flag to choose its volume.
    onMusic = on;
    StoreSwitch(kMusicKey, on);
    ApplyMusicSwitch();
}

void SoundManager::ApplyMusicSwitch() {
    if (SoundManager* manager = INSTANCE.Get())
        for (const Engine::Ref<Sound>& music : manager->listMusic)
            if (Sound* sound = music.Get()) sound->ApplyMusicSwitch();
}

void SoundManager::OnVibration(bool on) {
    onVibration = on;
    StoreSwitch(kVibrationKey, on);
}

void SoundManager::Vibrate() {
    if (!onVibration) return;
    if (auto haptics = Engine::Services::Haptics()) haptics->LightImpact();
}

void SoundManager::VibrateMedium() {
    if (!onVibration) return;
    if (auto haptics = Engine::Services::Haptics()) haptics->MediumImpact();
}

} // namespace KelvoCommon
