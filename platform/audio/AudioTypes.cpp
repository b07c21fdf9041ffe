/*
 * Ties the AudioSource class to the registry name under which templates ask for it.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes() { TypeRegistry::Register<AudioSource>("AudioSource"); }

} // namespace Engine
