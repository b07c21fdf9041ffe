/*
 * Carries one borrowed sound from start to return. Begin fills the source and sets isPlay, Update
 * polls the source until it falls silent, and Collect hands the object back. isPlay guards both
 * ways into Collect, so each play is returned once.
 */
#include "framework/audio/ZuAudioItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace ZuSdk {

Engine::AudioSource* ZuAudioItem::Source() {
    if (!mAudio) mAudio = GetComponent<Engine::AudioSource>();
    return mAudio.Get();
}

bool ZuAudioItem::PlaySound(ZuObjectPoolManager* pool, Engine::AudioClipRef clip, float volume, bool loop) {
    return Begin(pool, std::move(clip), volume, loop);
}

bool ZuAudioItem::PlaySound3D(ZuObjectPoolManager* pool, Engine::AudioClipRef clip, float volume,
                              const glm::vec3& position) {
    // Moved before Begin activates the object, so the sound does not start at the item's previous
    // place.
    transform()->SetPosition(position);
    return Begin(pool, std::move(clip), volume, false);
}

bool ZuAudioItem::Begin(ZuObjectPoolManager* pool, Engine::AudioClipRef clip, float volume, bool loop) {
    // Both forms take the pool, so a clone first lent for a positioned sound still goes back.
    if (pool) poolManager = pool;
    Engine::AudioSource* source = Source();
    if (!source) {
        Engine::Log::Error("ZuAudioItem \"" + name() + "\" has no AudioSource; the sound is not played");
        isPlay = false;
        // The item returns itself on failure, so the caller must not give it back again.
        if (ZuObjectPoolManager* owner = poolManager.Get()) owner->GiveBackObject(gameObject());
        return false;
    }
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->SetLoop(loop);
    // The controller's own template is inactive, so the object is activated before its source is
    // told to play.
    gameObject()->SetActive(true);
    source->Play();
    isPlay = true;
    return true;
}

void ZuAudioItem::Stop() {
    if (!isPlay) return;
    if (Engine::AudioSource* source = Source()) source->Stop();
    Collect();
}

Engine::AudioClipRef ZuAudioItem::clip() const {
    const Engine::AudioSource* source = mAudio.Get();
    return source ? source->clip() : nullptr;
}

void ZuAudioItem::Update() {
    if (!isPlay) return;
    Engine::AudioSource* source = Source();
    // A missing source counts as finished; otherwise the item would stay busy for good.
    if (source && source->isPlaying()) return;
    Collect();
}

void ZuAudioItem::Collect() {
    // Cleared before the object goes back, so a later Stop does nothing.
    isPlay = false;
    if (Engine::AudioSource* source = Source()) source->SetClip(nullptr);
    if (ZuObjectPoolManager* pool = poolManager.Get()) {
        pool->GiveBackObject(gameObject());
    } else {
        // Not lent by a pool: nothing to return to, but it must stop counting as busy.
        gameObject()->SetActive(false);
    }
}

} // namespace ZuSdk
