#pragma once
// The sound output behind every AudioSource. Two implementations: SDL_mixer (the device) and
// silent (tests, headless runs, no device), which keeps the same playing state without sound,
// timed by the engine's unscaled clock. Main thread only.

#include <cstdint>
#include <string>

namespace Engine {

class AudioClip;

// A playing sound. Zero is none; a voice that ended or was replaced reads as not playing, so
// an old id never stops a newer sound.
struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool IsNull() const { return slot == 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Starts `clip` at `volume` (0-1), once or looping; a null id when it cannot play.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Holds or resumes one voice (the application going to the background).
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Stops every voice.
    virtual void StopAll() = 0;

protected:
    // A number per backend instance, to tag decoded data kept with clips.
    static uint64_t NextSerial();
};

} // namespace Engine
