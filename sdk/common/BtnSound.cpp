/*
 * Hands each pointer press to SoundManager with the configured sound name.
 */
#include "sdk/common/BtnSound.h"

#include "sdk/common/SoundManager.h"

namespace KelvoCommon {

void BtnSound::OnPointerDown(Engine::PointerEventData&) { SoundManager::Play(soundName); }

} // namespace KelvoCommon
