#pragma once
// Registers the component types of game/data with the engine's reflection table
// (DatabaseController, AssetStaticController). Call once at start-up, before loading scenes or
// templates that use them; calling again is harmless.

namespace Dino {

void RegisterGameDataTypes();

} // namespace Dino
