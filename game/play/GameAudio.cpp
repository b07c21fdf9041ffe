/*
 * Hands sound and music requests to the audio controller when there is one; an empty effect name
 * is dropped, an empty music name is passed on.
 */
#include "game/play/GameAudio.h"

#include "framework/audio/ZuAudioController.h"

#include <string>

namespace Dino {

void PlayGameSound(std::string_view name) {
    if (name.empty()) return;
    if (ZuSdk::ZuAudioController* audio = ZuSdk::ZuAudioController::Instance()) audio->PlaySound(std::string(name));
}

void PlayGameMusic(std::string_view name) {
    if (ZuSdk::ZuAudioController* audio = ZuSdk::ZuAudioController::Instance()) audio->PlayMusic(std::string(name));
}

} // namespace Dino
