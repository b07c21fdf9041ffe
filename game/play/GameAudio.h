#pragma once
// The one place game play asks for a sound effect. Plays the clip "Sounds/<name>" on a small
// pool of AudioSources kept on a persistent object, so overlapping effects (bites, coins,
// explosions) do not cut each other off. A missing clip is logged once by the loader and
// stays silent.

#include <string_view>

namespace Dino {

void PlayGameSound(std::string_view name);

// How many sources the pool may grow to; beyond that the oldest sound is restarted.
inline constexpr int kGameSoundVoices = 8;

} // namespace Dino
