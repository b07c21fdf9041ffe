#pragma once
// Registers the component types of framework/ui with the engine's reflection table
// (pool, layer controller, layers and their helpers, toasts, popup, loading overlay, marquee,
// timer widgets) and the clip-event methods of layers, marquee lines and clock cells.
// Call once at start-up, before loading scenes or templates that use them; again is harmless.

namespace ZuSdk {

void RegisterFrameworkUiTypes();

} // namespace ZuSdk
