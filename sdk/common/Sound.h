#pragma once
// Sound: one named sound of the SoundManager, on a child object of the manager with an
// AudioSource (the object's name is the sound's name). A music sound follows the music switch
// through its volume: it always plays, silently while music is off, so turning music on later
// is heard at once. A sound effect plays only while the sound switch is on.

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace KelvoCommon {

class Sound : public Engine::Behaviour {
public:
    bool isMusic = false;
    Engine::Ref<Engine::AudioSource> audioSound; // the source on this object, found when it wakes
    float startVolumn = 1;                       // the source's volume when it woke

    template <class B>
    static void Reflect(B& b) {
        b.Field("isMusic", &Sound::isMusic);
    }

    void Awake() override;

    // Nothing without an audio source.
    void Play();
    void Stop();
    void ResetVolumn();
    void SetVolumn(float volumn);
    // Start volume while music is on, 0 while it is off.
    void ApplyMusicSwitch();
};

} // namespace KelvoCommon
