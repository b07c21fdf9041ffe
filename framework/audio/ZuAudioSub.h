#pragma once
// ZuAudioSub: silences an AudioSource placed elsewhere in a scene (ambience, a looping engine
// hum) while sound effects are off. Each time its object is enabled, the source is enabled when
// ZuAudioController::isSoundOn holds and disabled (which stops it) otherwise; a switch made
// while the object stays enabled takes effect at its next enabling.
//
// Template field: "mAudio" (the source; this object's own AudioSource when null).

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZuSdk {

class ZuAudioSub : public Engine::Behaviour {
public:
    Engine::Ref<Engine::AudioSource> mAudio;

    template <class B>
    static void Reflect(B& b) {
        b.Field("mAudio", &ZuAudioSub::mAudio);
    }

    void OnEnable() override;
};

} // namespace ZuSdk
