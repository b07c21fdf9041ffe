#pragma once
// AudioSource: plays one clip at a time on its object, through the current audio backend.
//
// Template fields: "clip" (resource path or null), "volume" (0-1), "loop", "playOnAwake".
// Play() restarts the clip from its beginning; a source that is disabled or on an inactive
// object does not play. Disabling or destroying the source stops it; the application going
// to the background holds it and coming back resumes it.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/Component.h"

namespace Engine {

class AudioSource : public Behaviour {
public:
    const AudioClipRef& clip() const { return clip_; }
    // Changing the clip stops what is playing.
    void SetClip(AudioClipRef clip);
    float volume() const { return volume_; }
    // Clamped to 0-1; applies to the playing sound at once.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    // Takes effect at the next Play().
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const;

    template <class B>
    static void Reflect(B& b) {
        b.Property("clip", &AudioSource::clip, &AudioSource::SetClip)
            .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
            .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
            .Field("playOnAwake", &AudioSource::playOnAwake);
    }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    AudioClipRef clip_;
    float volume_ = 1;
    bool loop_ = false;
    VoiceId voice_;
    AudioBackend* backend_ = nullptr; // the backend the voice belongs to
};

} // namespace Engine
