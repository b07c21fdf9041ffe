/*
 * Keeps one looping audio source alive across scenes and switches its clip by name. The source and
 * the last requested name live together in a function-local static, created on first use. The
 * source is rebuilt whenever its Ref no longer finds a live object.
 */
#include "game/screens/ScreenMusic.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

#include <string>

namespace Dino {

namespace {

struct MusicPlayer {
    Engine::Ref<Engine::AudioSource> source;
    std::string name;
};

MusicPlayer& Player() {
    static MusicPlayer player;
    return player;
}

} // namespace

void PlayScreenMusic(std::string_view name) {
    MusicPlayer& player = Player();
    // A fresh runtime (tests, a restart) destroyed the old persistent object; start over.
    if (!player.source) {
        Engine::GameObject* root = Engine::GameObject::Create("ScreenMusic");
        Engine::DontDestroyOnLoad(root);
        player.source = Engine::Ref<Engine::AudioSource>(root->AddComponent<Engine::AudioSource>());
        player.source->SetLoop(true);
        player.name.clear();
    }
    // Both tests are needed: a name whose clip was missing or has stopped is loaded and started
    // again.
    if (player.name == name && player.source->isPlaying()) return;
    player.name = std::string(name);
    auto clip = name.empty() ? nullptr : Engine::Resources::Load<Engine::AudioClip>("Sounds/" + player.name);
    if (!clip) {
        // Silences the previous screen's music, which would otherwise loop on; an empty name takes
        // this path too, so it serves as a stop request.
        player.source->Stop();
        return;
    }
    player.source->SetClip(clip);
    player.source->Play();
}

std::string_view CurrentScreenMusic() {
    const MusicPlayer& player = Player();
    // The view points into the static player's name, so copy it if it must outlive the next
    // PlayScreenMusic call.
    return player.source ? std::string_view(player.name) : std::string_view();
}

} // namespace Dino
