/*
 * Plays clips through SDL_mixer and hands out ids that go stale when their channel or the music
 * stream is reused. Play tries the stream for long file clips, then falls back to a decoded chunk
 * on a channel. The calls that take an id ask IsMusic first, then ChannelOf, and have no effect
 * when it matches neither. generation_ has one counter per allocated channel, so it must be
 * resized whenever the pool is.
 */
#include "platform/audio/MixerAudioBackend.h"

#include "platform/audio/AlsaQuiet.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Engine {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    // SDL counts subsystem starts, so a failure here has to give back the one made above.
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
    Mix_HaltMusic();
    // Freed after the halt and while the mixer is still open.
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// The decoded sound of a clip: from its bytes, or read from its file.
Mix_Chunk* DecodeChunk(const AudioClip& clip) {
    if (!clip.bytes().empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
    return clip.file().empty() ? nullptr : Mix_LoadWAV(clip.file().string().c_str());
}

int ToMixerVolume(float volume) {
    // Mixer volume runs from 0 to 128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

VoiceId MixerAudioBackend::PlayStreamed(const AudioClip& clip, float volume, bool loop) {
    Mix_Music* music = Mix_LoadMUS(clip.file().string().c_str());
    if (!music) return {};
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        Mix_FreeMusic(music);
        return {};
    }
    // The previous stream has ended, as Play checks, and is released only once the new one has
    // started; a failed start leaves music_ and its generation as they were.
    if (music_) Mix_FreeMusic(music_);
    music_ = music;
    Mix_VolumeMusic(ToMixerVolume(volume));
    return {kMusicSlot, ++musicGeneration_};
}

VoiceId MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // One stream plays at a time; a second long clip meanwhile is decoded like a short one.
    if (clip.streamed() && !Mix_PlayingMusic()) {
        // A stream that fails to start is not an error yet: the clip goes on to be decoded whole.
        if (VoiceId v = PlayStreamed(clip, volume, loop); !v.IsNull()) return v;
    }
    // The serial keeps a chunk made by another backend instance from being used here; such a clip
    // is decoded again.
    std::shared_ptr<void> native = clip.NativeData(serial_);
    if (!native) {
        Mix_Chunk* chunk = DecodeChunk(clip);
        if (!chunk) {
            Log::Error("Audio: cannot decode " + clip.path() + ": " + Mix_GetError() + "; not played");
            return {};
        }
        native = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        clip.SetNativeData(serial_, native);
    }
    Mix_Chunk* chunk = static_cast<Mix_Chunk*>(native.get());
    // The last argument counts extra repeats, so 0 plays once, whereas Mix_PlayMusic takes 1 for a
    // single play.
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
    Mix_Volume(channel, ToMixerVolume(volume));
    uint32_t& gen = generation_[static_cast<size_t>(channel)];
    // Outdates any id given out earlier for this channel. The slot is the channel plus one because
    // slot 0 means no voice: channel 0 gives slot 1.
    gen += 1;
    return {static_cast<uint32_t>(channel + 1), gen};
}

bool MixerAudioBackend::IsMusic(VoiceId id) const {
    return id.slot == kMusicSlot && id.generation == musicGeneration_ && music_;
}

int MixerAudioBackend::ChannelOf(VoiceId id) const {
    if (id.slot == 0 || id.slot > generation_.size() || generation_[id.slot - 1] != id.generation) return -1;
    return static_cast<int>(id.slot) - 1;
}

void MixerAudioBackend::Stop(VoiceId id) {
    if (IsMusic(id)) {
        // music_ stays loaded; the next stream or the destructor frees it.
        Mix_HaltMusic();
        return;
    }
    const int ch = ChannelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
}

bool MixerAudioBackend::IsPlaying(VoiceId id) const {
    if (IsMusic(id)) return Mix_PlayingMusic() != 0;
    const int ch = ChannelOf(id);
    // SDL_mixer counts a paused channel as playing, so a held voice is not reported as ended.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudioBackend::SetVolume(VoiceId id, float volume) {
    if (IsMusic(id)) {
        Mix_VolumeMusic(ToMixerVolume(volume));
        return;
    }
    const int ch = ChannelOf(id);
    if (ch >= 0) Mix_Volume(ch, ToMixerVolume(volume));
}

void MixerAudioBackend::SetPaused(VoiceId id, bool paused) {
    if (IsMusic(id)) {
        if (paused)
            Mix_PauseMusic();
        else
            Mix_ResumeMusic();
        return;
    }
    const int ch = ChannelOf(id);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

void MixerAudioBackend::StopAll() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

} // namespace Engine
