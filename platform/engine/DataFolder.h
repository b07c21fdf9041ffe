#pragma once
// The application's private writable folder: settings, saves, caches.
//
// Normally the per-user folder SDL chooses for maker "ZuGames", application "Dino" (on Linux
// $XDG_DATA_HOME/ZuGames/Dino or ~/.local/share/ZuGames/Dino; on Android the app's internal
// storage). If SDL cannot provide one, $HOME/.local/share/ZuGames/Dino is used and logged
// (with no $HOME, the same folders under the system temporary folder).
// An override (the --data-dir option, tests) replaces all of that.
//
// Safe to call from any thread. Never throws; a folder that cannot be created is logged and its
// path still returned, so the caller's later writes fail and report themselves.

#include <filesystem>
#include <string_view>

namespace Engine {

class DataFolder {
public:
    // The folder, created if missing. Asks SDL on every call without an override, which costs a
    // few system calls: call it at start-up and keep the paths, not once per frame.
    static std::filesystem::path Path();

    // Path() / name. `name` must be relative (an absolute one replaces the folder entirely); it
    // may contain subfolders, which are not created.
    static std::filesystem::path File(std::string_view name);

    // Use `path` from now on; an empty path returns to the default location.
    static void SetOverride(std::filesystem::path path);
};

} // namespace Engine
