#pragma once
// Plays nothing, but keeps each voice "playing" for its clip's length (forever when looping),
// measured on the engine's unscaled clock, so game logic that waits for sounds behaves as with
// a device. Deterministic: the headless clock is the sum of fixed frame times.

#include "platform/audio/AudioBackend.h"

#include <vector>

namespace Engine {

class SilentAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "silent"; }
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void StopAll() override;

    // The volume a voice was last given (for tests); 0 when it is not playing.
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        uint32_t generation = 0;
        bool active = false;
        bool loop = false;
        bool paused = false;
        double start = 0; // unscaled time the play began, moved on by pauses
        double pausedAt = 0;
        float length = 0;
        float volume = 1;
    };
    const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice) { return const_cast<Voice*>(static_cast<const SilentAudioBackend*>(this)->Find(voice)); }
    std::vector<Voice> voices_;
};

} // namespace Engine
