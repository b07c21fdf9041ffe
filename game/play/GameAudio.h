#pragma once
// The one place game play asks for sounds: through the framework's audio controller, which
// honours the player's switches and volumes. Without a controller (some tests) nothing plays.

#include <string_view>

namespace Dino {

// A sound effect "Sounds/<name>" (or the controller's list entry of that name).
void PlayGameSound(std::string_view name);
// The music; asking for the music already playing keeps it going.
void PlayGameMusic(std::string_view name);

} // namespace Dino
