#pragma once
// The framework's keys in the device's settings store. The strings never change: installed
// games have stored values under them.

#include <string_view>

namespace ZuSdk::SettingKeys {

// Audio (ZuAudioController).
inline constexpr std::string_view SoundOn = "GAME_SOUND_ON";
inline constexpr std::string_view MusicOn = "GAME_MUSIC_ON";
inline constexpr std::string_view SoundVolume = "GAME_SOUND_VOLUME";
inline constexpr std::string_view MusicVolume = "GAME_MUSIC_VOLUME";
// Game configuration and sessions (ZuGameConfig).
inline constexpr std::string_view Quality = "QUANLITY_LEVEL";
inline constexpr std::string_view Shadow = "SHADOW_ON";
inline constexpr std::string_view TimeInstall = "TIME_INSTALL";
inline constexpr std::string_view TimeLastOpen = "TIME_LASTOPEN";
inline constexpr std::string_view UserSession = "USER_SESSION";
inline constexpr std::string_view CheckData = "CHECK_DATA";
// The ads layer (ZuAdsSdk).
inline constexpr std::string_view OpenAdsCount = "OPEN_ADS_COUNT";

} // namespace ZuSdk::SettingKeys
