#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace Engine {

void AudioSource::SetClip(AudioClipRef clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (isPlaying()) backend_->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    Stop();
    if (!clip_) return; // a missing clip was logged when it failed to load
    if (!isActiveAndEnabled()) {
        Log::Debug("AudioSource on '" + name() + "' is disabled or inactive; " + clip_->name() + " not played");
        return;
    }
    backend_ = &AudioSystem::Backend();
    voice_ = backend_->Play(*clip_, volume_, loop_);
}

void AudioSource::Stop() {
    // The backend may have been replaced since the voice started; its voices died with it.
    if (!voice_.IsNull() && backend_ == &AudioSystem::Backend()) backend_->Stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    return !voice_.IsNull() && backend_ == &AudioSystem::Backend() && backend_->IsPlaying(voice_);
}

void AudioSource::Awake() {
    if (playOnAwake && enabled()) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::OnApplicationPause(bool paused) {
    if (!voice_.IsNull() && backend_ == &AudioSystem::Backend()) backend_->SetPaused(voice_, paused);
}

} // namespace Engine
