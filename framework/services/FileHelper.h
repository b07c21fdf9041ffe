#pragma once
// Whole-file access inside the application's private data folder (Engine::DataFolder).
// Every `fileName` is relative to that folder. Writes are atomic: the file holds either its
// old bytes or the new ones, never a mix, even after a crash or a full disk mid-write.
// Nothing here throws. Main thread only (the notify hook is not synchronised).

#include "platform/engine/AtomicFile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ZuSdk {

class FileHelper {
public:
    FileHelper() = delete;

    // The text of the toast shown when a write finds the disk full.
    static constexpr std::string_view kDiskFullText = "Disk full. Please check!";

    // The data folder joined with `fileName`.
    static std::string GetPath(std::string_view fileName);
    // The whole file; nullopt when it is missing or cannot be read.
    static std::optional<std::string> LoadTextFromFile(std::string_view fileName);
    // Replaces the file with `newData` (temporary file in the same folder, flushed, renamed
    // over the old one, folder flushed), creating the data folder when it is missing. A failure
    // leaves the old file untouched, is logged, and on a full disk shows the disk-full toast.
    static Engine::WriteResult WriteTextToFile(std::string_view fileName, std::string_view newData);
    // Shows `text` to the player as an error toast through the notify handler (or logs it).
    static void Notify(std::string_view text);
    // Shows the disk-full toast when the lower-cased `message` contains "disk full".
    static void ShowErrorDiskFull(std::string_view message);
    static bool CheckFileExists(std::string_view fileName);
    // Deletes the folder at `path` (a full path) with everything in it. False on failure.
    static bool DeleteDirection(const std::filesystem::path& path);
    // Empties the folder at `path` but keeps the folder itself, so later writes into it work.
    // False if anything could not be removed.
    static bool EmptyDirection(const std::filesystem::path& path);

    // How the disk-full toast and other file notices reach the player. The toast manager installs a handler that
    // queues `text` as an error toast; until one is installed the text is logged as an error.
    using NotifyHandler = std::function<void(std::string_view text)>;
    static void SetNotifyHandler(NotifyHandler handler);

private:
    static void NotifyDiskFull();
};

} // namespace ZuSdk
