#pragma once
// Sound through SDL_mixer: each voice is a mixer channel; clips are decoded (and converted to
// the device format) on first play and the result is kept with the clip. A long clip read from
// a file (AudioClip::streamed, the music) plays through the mixer's one music stream, read
// from its file as it plays, when that stream is free.

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

typedef struct _Mix_Music Mix_Music; // as SDL_mixer.h declares it

namespace Engine {

class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the default device (44.1 kHz stereo); null with `error` set when it cannot.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;

    const char* Name() const override { return "sdl_mixer"; }
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void StopAll() override;

private:
    MixerAudioBackend() = default;
    int ChannelOf(VoiceId voice) const; // -1 when the voice is not this channel's current one
    VoiceId PlayStreamed(const AudioClip& clip, float volume, bool loop);
    bool IsMusic(VoiceId voice) const; // the stream's current voice

    uint64_t serial_ = NextSerial();
    std::vector<uint32_t> generation_; // per channel
    static constexpr int kMaxChannels = 64;
    static constexpr uint32_t kMusicSlot = 0xFFFFFFFFu; // never a channel number
    Mix_Music* music_ = nullptr;
    uint32_t musicGeneration_ = 0;
};

} // namespace Engine
