/*
 * Keeps a table of voices whose playing state is worked out from the clock when asked for, so no
 * update step is needed. An id holds the table index plus one and the slot's generation; Find
 * turns it back into a voice, or null once that voice was stopped or its slot reused.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <atomic>

namespace Engine {

// Counts from 1, so the 0 a new clip is tagged with matches no backend.
uint64_t AudioBackend::NextSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

VoiceId SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // Reuse a finished slot first, so the table stays as large as the most sounds at once.
    size_t slot = voices_.size();
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!IsPlaying({static_cast<uint32_t>(i + 1), voices_[i].generation})) {
            slot = i;
            break;
        }
    if (slot == voices_.size()) voices_.emplace_back();
    Voice& v = voices_[slot];
    v.generation += 1;
    v.active = true;
    v.loop = loop;
    v.paused = false;
    v.start = Time::unscaledTime();
    v.length = clip.length();
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    return {static_cast<uint32_t>(slot + 1), v.generation};
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) const {
    if (id.slot == 0 || id.slot > voices_.size()) return nullptr;
    const Voice& v = voices_[id.slot - 1];
    return v.generation == id.generation && v.active ? &v : nullptr;
}

bool SilentAudioBackend::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v) return false;
    if (v->loop) return true;
    // A voice paused midway is measured up to the moment it was held, so it keeps its slot
    // meanwhile.
    const double now = v->paused ? v->pausedAt : Time::unscaledTime();
    return now - v->start < static_cast<double>(v->length);
}

void SilentAudioBackend::Stop(VoiceId id) {
    if (Voice* v = Find(id)) v->active = false;
}

void SilentAudioBackend::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioBackend::SetPaused(VoiceId id, bool paused) {
    Voice* v = Find(id);
    if (!v || v->paused == paused) return;
    // Resuming moves the start on by the time held: started at 10, paused at 12, resumed at 20,
    // the start becomes 18 and 2 seconds count as played.
    const double now = Time::unscaledTime();
    if (paused)
        v->pausedAt = now;
    else
        v->start += now - v->pausedAt;
    v->paused = paused;
}

void SilentAudioBackend::StopAll() {
    for (Voice& v : voices_) v.active = false;
}

float SilentAudioBackend::VolumeOf(VoiceId id) const { return IsPlaying(id) ? Find(id)->volume : 0.0f; }

} // namespace Engine
