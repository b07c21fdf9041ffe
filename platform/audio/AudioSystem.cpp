/*
 * Holds the one current backend and replaces it on request. Backend() creates a silent one when
 * none is set, so callers get a valid reference, good until the next Start or Shutdown.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

} // namespace

AudioBackend& AudioSystem::Start(AudioBackendKind kind) {
    // The old backend must go first: a mixer backend's destructor closes the audio device that
    // Open is about to open again.
    Shutdown();
    if (kind != AudioBackendKind::Silent) {
        std::string error;
        if (auto mixer = MixerAudioBackend::Open(error)) {
            Current() = std::move(mixer);
            Log::Info("Audio: playing through SDL_mixer");
            return *Current();
        }
        Log::Warning("Audio: no sound device could be opened; sound is off (" + error + ")");
    }
    Current() = std::make_unique<SilentAudioBackend>();
    return *Current();
}

void AudioSystem::Shutdown() {
    if (Current()) Current()->StopAll();
    Current().reset();
}

AudioBackend& AudioSystem::Backend() {
    if (!Current()) Current() = std::make_unique<SilentAudioBackend>();
    return *Current();
}

bool AudioSystem::IsSilent() { return dynamic_cast<SilentAudioBackend*>(&Backend()) != nullptr; }

} // namespace Engine
