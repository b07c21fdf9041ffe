#pragma once
// Registers the in-play screens (the HUD and its popups) and their row widgets with the
// engine's type registry, so their layer templates load.

namespace Dino {

void RegisterGameScreenTypes();

} // namespace Dino
