#pragma once
// ZuPackageCache: downloaded package files kept in the data folder ("PackageCache/"), one per
// URL, under the version they were fetched for. A lookup with another version misses; storing
// a new version removes the older files of that URL. File names are hashes of URL and version,
// so nothing from a server ever becomes part of a path. Writes are atomic: a crash mid-write
// leaves the previous file or none, never half of one. Main thread only.

#include <filesystem>
#include <optional>
#include <string>

namespace ZuSdk {

class ZuPackageCache {
public:
    // The cache under the current data folder.
    static ZuPackageCache& Default();

    explicit ZuPackageCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // True once the folder exists; made on the first call. A folder that cannot be made is
    // logged once and the cache then stays empty (Ready, but every write fails).
    bool Ready();

    // The bytes stored for exactly this URL and version, if any.
    std::optional<std::string> Read(const std::string& url, int version);
    // Replaces whatever this URL had. False (logged) when the file cannot be written.
    bool Write(const std::string& url, int version, const std::string& bytes);
    // Drops the file for this URL and version (a copy that failed to decode).
    void Remove(const std::string& url, int version);

    std::filesystem::path FileFor(const std::string& url, int version) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool prepared_ = false;
};

} // namespace ZuSdk
