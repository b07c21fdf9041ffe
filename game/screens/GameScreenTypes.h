#pragma once
// Registers the in-play screens (the HUD and its popups) and their row widgets with the
// engine's type registry, so their layer templates load.

namespace Dino {

// Everything below, and the round's screens.
void RegisterGameScreenTypes();
// The screens of one round (menu, spin, level start, results, rating).
void RegisterRoundScreenTypes();

} // namespace Dino
