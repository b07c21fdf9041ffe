/*
 * Resolves names against the data folder and hands reads and writes to the engine's file
 * functions, turning failures into return values. A write that finds the disk full also ends in
 * Notify, which passes the text to one process-wide handler or, without one, to the error log. The
 * two folder operations take full paths and bypass the data folder.
 */
#include "framework/services/FileHelper.h"

#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"

#include <cctype>
#include <system_error>

namespace ZuSdk {
namespace {

// Built on first use, so a handler can be installed even during another file's static
// initialisation.
FileHelper::NotifyHandler& Handler() {
    static FileHelper::NotifyHandler handler;
    return handler;
}

} // namespace

std::string FileHelper::GetPath(std::string_view fileName) { return Engine::DataFolder::File(fileName).string(); }

std::optional<std::string> FileHelper::LoadTextFromFile(std::string_view fileName) {
    return Engine::ReadFile(Engine::DataFolder::File(fileName));
}

Engine::WriteResult FileHelper::WriteTextToFile(std::string_view fileName, std::string_view newData) {
    // File() goes through Path(), which recreates a folder removed behind our back.
    const std::filesystem::path path = Engine::DataFolder::File(fileName);
    Engine::WriteResult result = Engine::WriteFileAtomic(path, newData);
    if (result) return result;
    Engine::Log::Warning(result.message + "; the previous file is kept");
    if (result.status == Engine::WriteStatus::DiskFull) NotifyDiskFull();
    return result;
}

void FileHelper::ShowErrorDiskFull(std::string_view message) {
    std::string lower(message);
    // tolower is undefined for negative values, so bytes from 0x80 up go through unsigned char
    // first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("disk full") != std::string::npos) NotifyDiskFull();
}

bool FileHelper::CheckFileExists(std::string_view fileName) {
    std::error_code ec;
    // The error_code overload answers false instead of throwing when the query fails, so a
    // location that cannot be examined counts as missing.
    return std::filesystem::exists(Engine::DataFolder::File(fileName), ec);
}

bool FileHelper::DeleteDirection(const std::filesystem::path& path) {
    std::error_code ec;
    // A path that does not exist is no error for remove_all, so deleting a missing folder returns
    // true.
    std::filesystem::remove_all(path, ec);
    if (ec) Engine::Log::Warning("deleting folder \"" + path.string() + "\" failed: " + ec.message());
    return !ec;
}

bool FileHelper::EmptyDirection(const std::filesystem::path& path) {
    const bool ok = Engine::RemoveFolderContents(path);
    if (!ok) Engine::Log::Warning("emptying folder \"" + path.string() + "\" left some entries behind");
    return ok;
}

void FileHelper::SetNotifyHandler(NotifyHandler handler) { Handler() = std::move(handler); }

void FileHelper::NotifyDiskFull() { Notify(kDiskFullText); }

void FileHelper::Notify(std::string_view text) {
    if (const NotifyHandler& handler = Handler()) {
        handler(text);
        return;
    }
    Engine::Log::Error(std::string("toast (no toast manager yet): ") + std::string(text));
}

} // namespace ZuSdk
