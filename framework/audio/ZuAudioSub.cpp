/*
 * Copies the shared sound switch onto a scene source at enabling, without needing a controller
 * instance for it.
 */
#include "framework/audio/ZuAudioSub.h"

#include "framework/audio/ZuAudioController.h"
#include "platform/engine/GameObject.h"

namespace ZuSdk {

void ZuAudioSub::OnEnable() {
    if (!mAudio) mAudio = GetComponent<Engine::AudioSource>();
    if (Engine::AudioSource* source = mAudio.Get()) source->SetEnabled(ZuAudioController::isSoundOn);
}

} // namespace ZuSdk
