#pragma once
// The process's sound output. Start() picks the backend once at start-up: the SDL_mixer device,
// or the silent backend for tests and headless runs, and also whenever the device cannot open.
// Before Start() (and after Shutdown()) every sound goes to a silent backend, so code that
// plays sounds works unchanged in tests.

#include "platform/audio/AudioBackend.h"

#include <memory>

namespace Engine {

enum class AudioBackendKind {
    Auto,   // the device when it opens, else silent
    Device, // the device; silent (with a log line) when it cannot open
    Silent,
};

class AudioSystem {
public:
    // Replaces the current backend (stopping its sounds). Returns the one in use.
    static AudioBackend& Start(AudioBackendKind kind);
    static void Shutdown();
    static AudioBackend& Backend();
    static bool IsSilent();
};

} // namespace Engine
