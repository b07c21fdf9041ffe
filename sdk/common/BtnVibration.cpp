/*
 * Passes each pointer press on to SoundManager as a vibration.
 */
#include "sdk/common/BtnVibration.h"

#include "sdk/common/SoundManager.h"

namespace KelvoCommon {

void BtnVibration::OnPointerDown(Engine::PointerEventData&) { SoundManager::Vibrate(); }

} // namespace KelvoCommon
