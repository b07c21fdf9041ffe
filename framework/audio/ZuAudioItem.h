#pragma once
// ZuAudioItem: one pooled sound-effect player. The audio controller borrows the item's object
// from its pool, and the item plays one clip on its AudioSource; once the source has stopped
// (the clip ended, or Stop()) the item clears the clip and gives its object back to the pool
// in its next Update.
//
// Template fields: "mAudio" (the source; the item's own AudioSource when null), "poolManager",
// "isPlay". Main thread only.

#include "framework/ui/ZuObjectPoolManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

namespace ZuSdk {

class ZuAudioItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::AudioSource> mAudio;
    Engine::Ref<ZuObjectPoolManager> poolManager; // where the object goes back to
    bool isPlay = false;                          // started and not yet collected

    template <class B>
    static void Reflect(B& b) {
        b.Field("mAudio", &ZuAudioItem::mAudio)
            .Field("poolManager", &ZuAudioItem::poolManager)
            .Field("isPlay", &ZuAudioItem::isPlay);
    }

    // Activates the item's object and plays `clip` at `volume` (0-1), in 2D. A looping sound
    // plays until Stop(). False (and the object given back) when the item has no source.
    bool PlaySound(ZuObjectPoolManager* pool, Engine::AudioClipRef clip, float volume, bool loop);
    // The same, once, with the object moved to `position` (world) first. The backend plays
    // every source in 2D, so the position is where the sound is, not how it is heard.
    bool PlaySound3D(ZuObjectPoolManager* pool, Engine::AudioClipRef clip, float volume, const glm::vec3& position);
    // Stops the sound and gives the object back at once.
    void Stop();
    // The clip being played, or null once collected.
    Engine::AudioClipRef clip() const;

    void Update() override;

private:
    Engine::AudioSource* Source();
    bool Begin(ZuObjectPoolManager* pool, Engine::AudioClipRef clip, float volume, bool loop);
    void Collect();
};

} // namespace ZuSdk
