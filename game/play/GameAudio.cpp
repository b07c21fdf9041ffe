#include "game/play/GameAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

#include <string>
#include <vector>

namespace Dino {

namespace {

struct SoundPool {
    Engine::Ref<Engine::GameObject> root;
    std::vector<Engine::Ref<Engine::AudioSource>> voices;
    size_t nextSteal = 0;
};

SoundPool& Pool() {
    static SoundPool pool;
    return pool;
}

Engine::AudioSource* FreeVoice() {
    SoundPool& pool = Pool();
    // A fresh runtime (tests, a restart) destroys the old persistent object; start over.
    if (!pool.root) {
        pool.voices.clear();
        pool.nextSteal = 0;
        Engine::GameObject* root = Engine::GameObject::Create("GameSounds");
        Engine::DontDestroyOnLoad(root);
        pool.root = root;
    }
    for (auto& voice : pool.voices)
        if (voice && !voice->isPlaying()) return voice.Get();
    if (pool.voices.size() < size_t(kGameSoundVoices)) {
        auto* source = pool.root->AddComponent<Engine::AudioSource>();
        pool.voices.emplace_back(source);
        return source;
    }
    Engine::AudioSource* oldest = pool.voices[pool.nextSteal % pool.voices.size()].Get();
    pool.nextSteal++;
    return oldest;
}

} // namespace

void PlayGameSound(std::string_view name) {
    if (name.empty()) return;
    auto clip = Engine::Resources::Load<Engine::AudioClip>("Sounds/" + std::string(name));
    if (!clip) return;
    Engine::AudioSource* voice = FreeVoice();
    if (!voice) return;
    voice->SetClip(clip);
    voice->Play();
}

} // namespace Dino
