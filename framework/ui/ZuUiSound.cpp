/*
 * Forwards widget sound requests through one installed function pointer; a null pointer silences
 * them.
 */
#include "framework/ui/ZuUiSound.h"

namespace ZuSdk::UiSound {
namespace {
Player g_player = nullptr;
} // namespace

void SetPlayer(Player player) { g_player = player; }

void Play(const std::string& soundName) {
    if (g_player) g_player(soundName);
}

} // namespace ZuSdk::UiSound
