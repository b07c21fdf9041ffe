#pragma once
// A benchmark's data folder: one per process under the system's temporary folder, so two runs
// of the same benchmark at once (a timing next to a callgrind run) never empty each other's.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace DinoBench {

// The folder `name` of this process (not made).
inline std::filesystem::path BenchFolder(std::string_view name) {
    return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

// Empties (or makes) a benchmark's data folder, so every run starts as a first launch.
inline std::filesystem::path FreshFolder(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace DinoBench
