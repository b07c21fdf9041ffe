#pragma once
// Registers the component types of framework/ui with the engine's reflection table
// (ZuObjectPoolManager, ZuObjectPoolItem). Call once at start-up, before loading scenes or
// templates that use them; calling again is harmless.

namespace ZuSdk {

void RegisterFrameworkUiTypes();

} // namespace ZuSdk
