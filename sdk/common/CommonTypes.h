#pragma once
// Registers the component types of sdk/common with the engine's reflection table, so scenes and
// templates can use them. Kelvo::RegisterSdkTypes calls it; again is harmless.

namespace KelvoCommon {

void RegisterCommonTypes();

} // namespace KelvoCommon
