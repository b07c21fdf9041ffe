#pragma once
// Registration of the audio layer's component types with the type registry.

namespace Engine {

// Registers "AudioSource". Safe to call more than once; call before loading templates.
void RegisterAudioTypes();

} // namespace Engine
