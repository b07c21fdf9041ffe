#pragma once
// Whole-file reads and crash-safe whole-file writes.
//
// WriteFileAtomic guarantees that `path` always holds one complete version of the file: the old
// bytes or the new ones, never an empty or half-written mix, even if the process is killed or the
// machine loses power mid-write. It writes a temporary file beside `path`, flushes it to the
// device, renames it over `path` and then flushes the folder so the rename itself is durable.
//
// Temporary files are named "<file name>.tmp.<pid>.<n>" in the target's folder. A crash between
// creating and renaming one leaves it behind; loaders read only the real name and ignore these,
// and RemoveStaleTemporaries clears them at start-up.
//
// None of these functions throw or log: they report failure to the caller, who knows what it
// falls back to and logs that in one line. Safe to call from any thread; writes to the same
// path from several threads at once end with one of the writers' bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class WriteStatus {
    Ok,
    DiskFull, // ENOSPC, EDQUOT or EFBIG: worth telling the player to free space
    Failed,   // anything else (missing folder, permissions, I/O error)
};

struct WriteResult {
    WriteStatus status = WriteStatus::Ok;
    int error = 0;       // errno of the step that failed; 0 on success
    std::string message; // names the path, the failed step and the OS error; empty on success

    explicit operator bool() const { return status == WriteStatus::Ok; }
};

// Replaces the contents of `path` with `bytes`, creating the file if needed (mode 0666 less the
// umask). The folder must already exist. On any failure before the rename the temporary is
// removed and `path` is untouched. If only the final folder flush fails, the result is Failed
// although `path` already holds the new bytes; rewriting the same bytes is the right response.
// Blocks on the device flush: typically milliseconds, far more on slow storage.
WriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

enum class ReadStatus {
    Ok,
    NotFound,   // nothing at the path (or a parent is missing): a first run
    Unreadable, // something is there but cannot be read: permissions, I/O error, not a regular file
};

struct ReadResult {
    ReadStatus status = ReadStatus::NotFound;
    std::string bytes;   // the whole file for Ok; empty otherwise
    int error = 0;       // errno of the failed step (EISDIR/EINVAL for a folder or special file)
    std::string message; // names the path and the failure; empty for Ok

    explicit operator bool() const { return status == ReadStatus::Ok; }
};

// Reads the whole regular file at `path`, telling a missing file apart from one that is there but
// cannot be read. Never blocks on what is not a regular file: a FIFO, device, socket or folder is
// opened without waiting for a peer and refused as Unreadable.
ReadResult ReadFileStatus(const std::filesystem::path& path);

// How many WriteFileAtomic calls of this process have succeeded: each is one durable write
// (device flush and folder flush). For tests and benchmarks of write batching.
uint64_t DurableWriteCount();

// Makes `previous` hold what `path` holds now, atomically (the old `previous` or the new one,
// never a mix), without copying the bytes: a hard link under a temporary name renamed over
// `previous`. Not flushed on its own; the folder flush of a following WriteFileAtomic in the same
// folder makes it durable. Fails (and leaves `previous` alone) where hard links are not offered;
// the caller then writes the bytes itself.
WriteResult KeepPreviousVersion(const std::filesystem::path& path, const std::filesystem::path& previous);

// The whole file, or nullopt if it is missing or cannot be read (see ReadFileStatus). An empty
// file yields an empty string, not nullopt.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Removes the temporary files of WriteFileAtomic and KeepPreviousVersion in `folder` whose
// writing process is gone (no process has their pid). Only regular files with that name form are
// touched; those of a live process (this one or another) stay. Answers the names removed.
std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& folder);

// Creates `path` and any missing parents. True if `path` is a folder afterwards.
bool EnsureFolder(const std::filesystem::path& path);

// Leaves `path` as an existing, empty folder that callers can write into, creating it when
// missing. Symbolic links inside are removed, never followed. Refuses an empty path and a
// filesystem root. False if anything could not be removed or `path` is not a folder; whatever
// could be removed is gone even then.
bool RemoveFolderContents(const std::filesystem::path& path);

} // namespace Engine
