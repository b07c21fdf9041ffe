#pragma once
// The data folder of a bot run given no --data-dir: a fresh folder of its own under the system's
// temporary folder, removed when the run ends. A bot game must start from a new player's save,
// not from what earlier or concurrent runs left in the platform's folder, and must not change
// the save of the person who plays on this machine.

#include <filesystem>
#include <string>

namespace Dino {

class BotDataFolder {
public:
    // Creates the folder; path() is empty (and error() says why) if that failed.
    BotDataFolder();
    ~BotDataFolder();
    BotDataFolder(const BotDataFolder&) = delete;
    BotDataFolder& operator=(const BotDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    std::filesystem::path path_;
    std::string error_;
};

} // namespace Dino
