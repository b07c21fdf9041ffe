#include "platform/audio/MixerAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Engine {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("Mix_OpenAudio: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
    backend->generation_.assign(static_cast<size_t>(Mix_AllocateChannels(16)), 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    std::shared_ptr<void> native = clip.NativeData(serial_);
    if (!native) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Error("Audio: cannot decode " + clip.path() + ": " + Mix_GetError() + "; not played");
            return {};
        }
        native = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        clip.SetNativeData(serial_, native);
    }
    Mix_Chunk* chunk = static_cast<Mix_Chunk*>(native.get());
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(generation_.size()) < kMaxChannels) {
        // All channels busy: grow the pool and try once more.
        const int count = Mix_AllocateChannels(std::min(kMaxChannels, static_cast<int>(generation_.size()) * 2));
        generation_.resize(static_cast<size_t>(count), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::Warning("Audio: no free channel for " + clip.name() + "; not played");
        return {};
    }
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    uint32_t& gen = generation_[static_cast<size_t>(channel)];
    gen += 1;
    return {static_cast<uint32_t>(channel + 1), gen};
}

int MixerAudioBackend::ChannelOf(VoiceId id) const {
    if (id.slot == 0 || id.slot > generation_.size() || generation_[id.slot - 1] != id.generation) return -1;
    return static_cast<int>(id.slot) - 1;
}

void MixerAudioBackend::Stop(VoiceId id) {
    const int ch = ChannelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
}

bool MixerAudioBackend::IsPlaying(VoiceId id) const {
    const int ch = ChannelOf(id);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudioBackend::SetVolume(VoiceId id, float volume) {
    const int ch = ChannelOf(id);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::SetPaused(VoiceId id, bool paused) {
    const int ch = ChannelOf(id);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

void MixerAudioBackend::StopAll() { Mix_HaltChannel(-1); }

} // namespace Engine
