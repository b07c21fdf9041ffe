/*
 * Resolves the data folder afresh on each call: the override if one is set, else SDL's choice,
 * else a folder under the home or temporary directory. Path also creates it, and File builds on
 * Path.
 */
#include "platform/engine/DataFolder.h"

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include <SDL.h>

namespace Engine {
namespace fs = std::filesystem;

namespace {

// Guards overridePath, which any thread may replace while another reads it.
std::mutex overrideMutex;
fs::path overridePath;

fs::path DefaultPath() {
    if (char* pref = SDL_GetPrefPath("ZuGames", "Dino")) {
        fs::path path(pref);
        SDL_free(pref);
        // SDL ends the path with a separator; drop it so the path compares and prints cleanly.
        return path.has_filename() ? path : path.parent_path();
    }
    // Copied at once, because SDL may reuse its error buffer.
    const std::string sdlError = SDL_GetError();
    const char* home = std::getenv("HOME");
    std::error_code ec;
    // An empty HOME counts as unset; otherwise the result would be a relative path.
    fs::path base = (home && *home) ? fs::path(home) : fs::temp_directory_path(ec);
    fs::path path = base / ".local" / "share" / "ZuGames" / "Dino";
    Log::Warning("SDL could not provide the data folder (" + sdlError + "); using " + path.string() + " instead");
    return path;
}

} // namespace

fs::path DataFolder::Path() {
    fs::path path;
    {
        std::lock_guard lock(overrideMutex);
        // Copied so that folder creation and logging run without the lock.
        path = overridePath;
    }
    if (path.empty()) path = DefaultPath();
    if (!EnsureFolder(path)) {
        Log::Error("Could not create the data folder " + path.string() + "; settings and saves will not be kept");
    }
    return path;
}

fs::path DataFolder::File(std::string_view name) { return Path() / fs::path(name); }

void DataFolder::SetOverride(fs::path path) {
    std::lock_guard lock(overrideMutex);
    overridePath = std::move(path);
}

} // namespace Engine
