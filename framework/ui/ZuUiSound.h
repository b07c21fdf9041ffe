#pragma once
// Sounds asked for by framework widgets that sit below the audio controller in the layering
// (the message popup's click). The audio layer installs the player when its types are
// registered; until then, and in programs without it, requests are dropped.

#include <string>

namespace ZuSdk::UiSound {

using Player = void (*)(const std::string& soundName);

void SetPlayer(Player player);
void Play(const std::string& soundName);

} // namespace ZuSdk::UiSound
