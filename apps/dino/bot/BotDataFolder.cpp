/*
 * Makes a uniquely named temporary directory on construction and deletes it with its contents on
 * destruction; an empty path_ marks a failed creation and leaves nothing to delete.
 */
#include "apps/dino/bot/BotDataFolder.h"

#include <cerrno>
#include <cstring>
#include <stdlib.h>
#include <system_error>

namespace Dino {

BotDataFolder::BotDataFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error_ = "no temporary folder: " + ec.message();
        return;
    }
    std::string pattern = (base / "dino-bot-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) {
        error_ = "cannot create a folder in " + base.string() + ": " + std::strerror(errno);
        return;
    }
    path_ = pattern;
}

BotDataFolder::~BotDataFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec); // a leftover temporary folder is harmless
}

} // namespace Dino
