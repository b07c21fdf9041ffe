#pragma once
// The SDK's keys in the device's settings store. The strings never change: installed games
// have stored values under them.

#include <string_view>

namespace KelvoCommon::SettingKeys {

// The event log's client id (Kelvo::KelvoLog).
inline constexpr std::string_view LogClientId = "KelvoSdk.Log.clientId";
// First launch and games played (Kelvo::KelvoSdk).
inline constexpr std::string_view TimeFirstOpen = "pref_time_first_open";
inline constexpr std::string_view CountPlay = "pref_count_play";
// The sound manager's switches (SoundManager).
inline constexpr std::string_view Sound = "onSound";
inline constexpr std::string_view Music = "onMusic";
inline constexpr std::string_view Vibration = "onVibration";

} // namespace KelvoCommon::SettingKeys
