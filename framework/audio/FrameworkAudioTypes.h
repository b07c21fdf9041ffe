#pragma once
// Registers the component types of framework/audio (ZuAudioController, ZuAudioItem,
// ZuAudioSub), and the audio and framework-UI types they are built from (AudioSource, the
// pool), so that templates can hold them and pooled clones keep them. Call once at start-up,
// before loading scenes or templates that use them; again is harmless.

namespace ZuSdk {

void RegisterFrameworkAudioTypes();

} // namespace ZuSdk
