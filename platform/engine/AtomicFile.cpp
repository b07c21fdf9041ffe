#include "platform/engine/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace fs = std::filesystem;

namespace {

std::string OsError(int error) { return std::error_code(error, std::generic_category()).message(); }

WriteResult Failure(const fs::path& path, std::string_view step, int error) {
    WriteResult result;
    const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
    result.status = full ? WriteStatus::DiskFull : WriteStatus::Failed;
    result.error = error;
    result.message = "writing \"" + path.string() + "\" failed while " + std::string(step) + ": " + OsError(error);
    return result;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) { // not expected for regular files; avoid spinning forever
            error = EIO;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

int FsyncRetrying(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// The counter keeps names unique between threads; the pid between processes sharing the folder.
std::atomic<unsigned> tempCounter{0};

} // namespace

WriteResult WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    if (!path.has_filename()) return Failure(path, "checking the path (it names no file)", EINVAL);

    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string prefix = path.filename().string() + ".tmp." + std::to_string(::getpid()) + ".";

    // O_EXCL so a leftover from a crashed process that had the same pid is never written into.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path;
        temp.replace_filename(prefix + std::to_string(tempCounter.fetch_add(1)));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) break;
    }
    if (fd < 0) return Failure(path, "creating a temporary file", errno);

    auto abandon = [&](std::string_view step, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Failure(path, step, error);
    };

    int error = 0;
    if (!WriteAll(fd, bytes, error)) return abandon("writing", error);
    if ((error = FsyncRetrying(fd)) != 0) return abandon("flushing to disk", error);
    // Linux releases the descriptor even when close fails, so it is never retried.
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR) return abandon("closing", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("moving the new version into place", errno);

    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return Failure(path, "opening the folder to flush it", errno);
    error = FsyncRetrying(dirFd);
    ::close(dirFd);
    // EINVAL: the filesystem cannot flush folders; nothing more can be done there.
    if (error != 0 && error != EINVAL) return Failure(path, "flushing the folder", error);
    return {};
}

std::optional<std::string> ReadFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;

    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));

    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool EnsureFolder(const fs::path& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool RemoveFolderContents(const fs::path& path) {
    const fs::path normal = path.lexically_normal();
    if (normal.empty() || normal == normal.root_path()) return false;
    if (!EnsureFolder(path)) return false;

    // Listed first, because removing entries during a walk can make the walk skip some.
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) return false;

    bool removedAll = true;
    for (const fs::path& entry : entries) {
        fs::remove_all(entry, ec);
        if (ec) removedAll = false;
    }
    return removedAll;
}

} // namespace Engine
