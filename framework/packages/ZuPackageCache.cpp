/*
 * Stores package files on disk under names built from two hashes, one of the URL and one of URL
 * and version. Read computes the name it needs, so there is no separate index to keep in step with
 * the folder. Write puts the new file down first and then uses the shared URL hash to sweep out
 * that URL's other versions.
 */
#include "framework/packages/ZuPackageCache.h"

#include "framework/packages/ZuPackageFormat.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"

#include <cstdio>
#include <memory>

namespace ZuSdk {
namespace {

constexpr const char* kExtension = ".zpk";

// FNV-1a as 16 zero-padded hex digits plus the terminator. The result must stay the same from run
// to run, since it names files that outlive the process.
std::string Hex64(std::string_view text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// The URL's own hash leads, so that every version of one URL can be found and replaced.
std::string UrlPrefix(const std::string& url) { return Hex64(url) + "-"; }

} // namespace

ZuPackageCache& ZuPackageCache::Default() {
    static std::unique_ptr<ZuPackageCache> cache;
    const std::filesystem::path folder = Engine::DataFolder::File("PackageCache");
    // A changed data folder replaces the cache object, so a reference from an earlier call must
    // not be kept across such a change.
    if (!cache || cache->folder() != folder) cache = std::make_unique<ZuPackageCache>(folder);
    return *cache;
}

bool ZuPackageCache::Ready() {
    if (prepared_) return true;
    prepared_ = true;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec)
        Engine::Log::Warning("package cache: cannot make " + folder_.string() + " (" + ec.message() +
                             "); packages are not kept");
    return true;
}

std::filesystem::path ZuPackageCache::FileFor(const std::string& url, int version) const {
    // The line break keeps the parts apart: without it, a URL ending in "p1" with version 2 and
    // one ending in "p" with version 12 would hash the same text.
    return folder_ / (UrlPrefix(url) + Hex64(url + "\n" + std::to_string(version)) + kExtension);
}

std::optional<std::string> ZuPackageCache::Read(const std::string& url, int version) {
    const std::filesystem::path file = FileFor(url, version);
    std::error_code ec;
    // When the size cannot be had, as for a missing file, `ec` is set and the read below decides.
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kPackageCap) {
        std::filesystem::remove(file, ec); // no package can be that large
        return std::nullopt;
    }
    const Engine::ReadResult r = Engine::ReadFileStatus(file);
    if (!r) return std::nullopt;
    return r.bytes;
}

bool ZuPackageCache::Write(const std::string& url, int version, const std::string& bytes) {
    Ready();
    const std::filesystem::path target = FileFor(url, version);
    if (const Engine::WriteResult w = Engine::WriteFileAtomic(target, bytes); !w) {
        Engine::Log::Warning("package cache: " + w.message);
        return false;
    }
    // Older versions of this URL go once the new one is safely down.
    const std::string prefix = UrlPrefix(url);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string file = entry.path().filename().string();
        // The new file shares the prefix, so it has to be excluded by its path. An older file that
        // cannot be removed does not shadow it, as the name carries another version's hash.
        if (entry.path() != target && file.starts_with(prefix) && file.ends_with(kExtension))
            std::filesystem::remove(entry.path(), ec);
    }
    return true;
}

void ZuPackageCache::Remove(const std::string& url, int version) {
    std::error_code ec;
    std::filesystem::remove(FileFor(url, version), ec);
}

} // namespace ZuSdk
