/*
 * Replaces files through a temporary file and a rename, and reads them with a status that tells
 * missing from unreadable. WriteFileAtomic and KeepPreviousVersion take their temporary names from
 * one shared counter and one name pattern, which TemporaryOwner parses for RemoveStaleTemporaries,
 * so a change to the pattern must be made in all three places. Failed steps pass their errno to
 * Failure, which turns it into the WriteResult the caller sees.
 */
#include "platform/engine/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace fs = std::filesystem;

namespace {

std::string OsError(int error) { return std::error_code(error, std::generic_category()).message(); }

// Takes the error by value, so clean-up calls made before it cannot change what is reported.
WriteResult Failure(const fs::path& path, std::string_view step, int error) {
    WriteResult result;
    const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
    result.status = full ? WriteStatus::DiskFull : WriteStatus::Failed;
    result.error = error;
    result.message = "writing \"" + path.string() + "\" failed while " + std::string(step) + ": " + OsError(error);
    return result;
}

// A write may accept fewer bytes than asked: if 6 of 10 are taken, the next round starts at byte 6
// with 4 left. Empty input makes no call and succeeds.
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

// Returns the errno itself, or 0 on success, so callers need not read errno afterwards.
int FsyncRetrying(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// The counter keeps names unique between threads; the pid between processes sharing the folder.
std::atomic<unsigned> tempCounter{0};
std::atomic<uint64_t> durableWrites{0};

} // namespace

WriteResult WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    // A path such as "saves/" ends in a separator and leaves no name to rename over.
    if (!path.has_filename()) return Failure(path, "checking the path (it names no file)", EINVAL);

    // A bare name such as "a.json" has an empty parent path, which cannot be opened for the folder
    // flush below.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // For "save.json" and pid 4321 the prefix is "save.json.tmp.4321.", and the counter value
    // completes it.
    const std::string prefix = path.filename().string() + ".tmp." + std::to_string(::getpid()) + ".";

    // O_EXCL so a leftover from a crashed process that had the same pid is never written into.
    fs::path temp;
    int fd = -1;
    // Each attempt draws a new number, so a taken name is simply passed over. Other errors, such
    // as a missing folder, end the loop at once because another name would not help.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path;
        // The temporary stays in the target's folder because rename cannot cross filesystems.
        temp.replace_filename(prefix + std::to_string(tempCounter.fetch_add(1)));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) break;
    }
    if (fd < 0) return Failure(path, "creating a temporary file", errno);

    // For failures while the temporary still exists. The errno argument is evaluated before the
    // close and unlink here can overwrite it.
    auto abandon = [&](std::string_view step, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Failure(path, step, error);
    };

    int error = 0;
    if (!WriteAll(fd, bytes, error)) return abandon("writing", error);
    // Must come before the rename; otherwise a power loss could leave the new name pointing at
    // data that never reached the device.
    if ((error = FsyncRetrying(fd)) != 0) return abandon("flushing to disk", error);
    // Linux releases the descriptor even when close fails, so it is never retried.
    int closed = ::close(fd);
    // Keeps abandon from closing this number again, which by then may belong to a file another
    // thread opened.
    fd = -1;
    if (closed != 0 && errno != EINTR) return abandon("closing", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("moving the new version into place", errno);

    // The rename changes the folder, not the file, so the earlier flush does not cover it. The
    // temporary name is gone by now, hence the plain Failure returns.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return Failure(path, "opening the folder to flush it", errno);
    error = FsyncRetrying(dirFd);
    ::close(dirFd);
    // EINVAL: the filesystem cannot flush folders; nothing more can be done there.
    if (error != 0 && error != EINVAL) return Failure(path, "flushing the folder", error);
    // Relaxed order is enough, since the count guards no other data.
    durableWrites.fetch_add(1, std::memory_order_relaxed);
    return {};
}

uint64_t DurableWriteCount() { return durableWrites.load(std::memory_order_relaxed); }

WriteResult KeepPreviousVersion(const fs::path& path, const fs::path& previous) {
    if (!previous.has_filename()) return Failure(previous, "checking the path (it names no file)", EINVAL);
    const std::string prefix = previous.filename().string() + ".tmp." + std::to_string(::getpid()) + ".";
    fs::path temp;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = previous;
        temp.replace_filename(prefix + std::to_string(tempCounter.fetch_add(1)));
        // link refuses an existing name, so it cannot replace an old `previous` directly; the
        // rename does that. A temporary name already in use gives EEXIST and the next number is
        // tried.
        if (::link(path.c_str(), temp.c_str()) == 0) {
            if (::rename(temp.c_str(), previous.c_str()) == 0) return {};
            // Saved before unlink can change errno.
            const int error = errno;
            ::unlink(temp.c_str());
            return Failure(previous, "moving the previous version into place", error);
        }
        if (errno != EEXIST && errno != EINTR) break;
    }
    return Failure(previous, "linking the previous version", errno);
}

ReadResult ReadFileStatus(const fs::path& path) {
    ReadResult result;
    auto fail = [&](ReadStatus status, std::string_view what, int error) {
        result.status = status;
        // Drops what was read before a failure, so a partial file is never handed out.
        result.bytes.clear();
        result.error = error;
        result.message = "reading \"" + path.string() + "\" failed: " + std::string(what);
        return result;
    };
    // O_NONBLOCK so that opening a FIFO does not wait for a writer; it is refused below anyway.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR means a parent in the path is itself a file, so nothing can exist below it.
        if (error == ENOENT || error == ENOTDIR) return fail(ReadStatus::NotFound, OsError(error), error);
        return fail(ReadStatus::Unreadable, OsError(error), error);
    }
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the answer holds for the file being
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(ReadStatus::Unreadable, OsError(error), error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        const bool folder = S_ISDIR(info.st_mode);
        return fail(ReadStatus::Unreadable, folder ? "it is a folder" : "it is not a regular file",
                    folder ? EISDIR : EINVAL);
    }
    // Only a hint to save reallocations; the loop reads to the end of the file whatever size was
    // reported.
    if (info.st_size > 0) result.bytes.reserve(static_cast<size_t>(info.st_size));

    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return fail(ReadStatus::Unreadable, OsError(error), error);
        }
        if (n == 0) break;
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    ReadResult read = ReadFileStatus(path);
    if (!read) return std::nullopt;
    // The move is explicit because a member of a local is not moved automatically on return.
    return std::move(read.bytes);
}

namespace {

// The writer's pid of a name "<file>.tmp.<pid>.<n>", or 0 when the name has another form.
pid_t TemporaryOwner(const std::string& name) {
    // "save.json.tmp.4321.7" leaves "4321.7" after the mark, giving pid 4321 and number 7. The
    // last mark counts, as the file's own name may contain ".tmp." too.
    const size_t mark = name.rfind(".tmp.");
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string_view rest = std::string_view(name).substr(mark + 5);
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) return 0;
    const std::string_view pid = rest.substr(0, dot), n = rest.substr(dot + 1);
    auto digits = [](std::string_view t) { return t.find_first_not_of("0123456789") == std::string_view::npos; };
    // Nine digits are at most 999999999, which fits a 32-bit pid and keeps stol from throwing.
    if (!digits(pid) || !digits(n) || pid.size() > 9) return 0;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

} // namespace

std::vector<std::string> RemoveStaleTemporaries(const fs::path& folder) {
    std::vector<std::string> removed;
    std::error_code ec;
    // A folder that cannot be opened yields an empty list; an error during the walk ends it with
    // the names removed so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = TemporaryOwner(name);
        // Zero must not reach kill below, where it would address the whole process group.
        if (owner <= 0 || owner == ::getpid()) continue;
        std::error_code typeError;
        // is_regular_file follows links, so links need their own test.
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        // EPERM means the process exists under another user: still alive, keep its file.
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) removed.push_back(name);
    }
    return removed;
}

bool EnsureFolder(const fs::path& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder's presence decides, not the creation result, so an existing folder counts as
    // success.
    return fs::is_directory(path, ec);
}

bool RemoveFolderContents(const fs::path& path) {
    // Normalising first lets the root test catch spellings such as "/a/..", which becomes "/".
    const fs::path normal = path.lexically_normal();
    if (normal.empty() || normal == normal.root_path()) return false;
    if (!EnsureFolder(path)) return false;

    // Listed first, because removing entries during a walk can make the walk skip some.
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    // Nothing has been removed yet, so an incomplete listing leaves the contents as they were.
    if (ec) return false;

    bool removedAll = true;
    for (const fs::path& entry : entries) {
        fs::remove_all(entry, ec);
        // Each remove_all call resets ec, so the flag carries a failure past later successes.
        if (ec) removedAll = false;
    }
    return removedAll;
}

} // namespace Engine
