#pragma once
// Ids of the game's events on the tween library's numeric event channel (Engine::EventChannel).

namespace Dino {

enum class GameEvent : int {
    // Payload: the new gold total as a double. Raised by DatabaseController::UpdateGold.
    GoldChanged = 1,
};

} // namespace Dino
