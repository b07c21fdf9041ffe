#pragma once
// Registers the component types of game/play (the controller, the dinosaurs, pickups, frenzies,
// feedback widgets, the camera rig) with the engine's reflection table. Call once at start-up,
// before loading the GamePlay scene or its templates; calling again is harmless.

namespace Dino {

// Also names the arena's object layers: the ground the pointer and marker rays hit, and the
// bonus pickups the pad's tap ray finds.
void RegisterGamePlayTypes();

inline constexpr int kLayerGround = 8;
inline constexpr int kLayerBonus = 9;

} // namespace Dino
