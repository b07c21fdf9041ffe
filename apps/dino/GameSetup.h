#pragma once
// What the game process sets up around the runtime: every library's component types, the sound
// device and the SDK with its outside-service stand-ins.

#include "apps/dino/CommandLine.h"
#include "apps/dino/automation/StateDump.h"

#include <string_view>

namespace Dino {

// Registers the component types of every library, before any template or scene loads.
void RegisterAllTypes();

// The audio controller's template: clip list, music source and sound pool.
inline constexpr const char* kAudioControllerTemplate = "Data/ZuAudioController";
inline constexpr std::string_view kToastManagerTemplate = "UI/Notify/ZuNotifyController";

// Starts sound (silent when headless), the SDK, the audio controller and the toast manager;
// call once, right after the runtime exists and the types are registered.
// StopServices undoes it before the runtime goes.
void StartServices(const AppOptions& options);
void StopServices();

// The "audio" dump section: the switches and volumes, the music (clip, playing, volume, the
// clip a switch under way goes to, the one PlayMusicLast returns to) and the sounds playing.
void AddAudioDumpSection(StateDump& dump);

// The toast manager (from kToastManagerTemplate, kept across scene loads) unless one exists,
// and the file layer's disk-full message as an Error toast through it.
void InstallToastManager();

// The "save" dump section: the player's record as it stands in memory (null before the save
// store has loaded it).
void AddSaveDumpSection(StateDump& dump);

} // namespace Dino
