#pragma once
// The screens' music: one looping source on a persistent object. Asking for the clip that is
// already playing keeps it going, so re-showing a screen does not restart its music. Until
// the audio controller is part of the game this is where screen music plays.

#include <string_view>

namespace Dino {

// Loops "Sounds/<name>"; a missing clip is logged once by the loader and stays silent.
void PlayScreenMusic(std::string_view name);
// The clip name playing, or empty.
std::string_view CurrentScreenMusic();

} // namespace Dino
