#pragma once
// Registers the component types of sdk/common with the engine's reflection table, so scenes and
// templates can use them (TextCountDown, PoolManager, Sound, SoundManager, BtnSound,
// BtnVibration, BtnOnOffSound). Kelvo::RegisterSdkTypes calls it; again is harmless.

namespace KelvoCommon {

void RegisterCommonTypes();

} // namespace KelvoCommon
