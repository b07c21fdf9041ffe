#pragma once
// Helpers for the tests of AtomicFile and its users: private temporary folders, raw file access
// that bypasses the code under test, and forked children for disk-full and kill tests.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine::FileTest {
namespace fs = std::filesystem;

// A new empty folder, removed with everything in it when the object dies.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "dino-engine-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return path_; }
    fs::path operator/(const fs::path& name) const { return path_ / name; }

private:
    fs::path path_;
};

inline void WriteRaw(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write test fixture " + path.string());
}

// The file's bytes, or "<missing>" so that comparisons fail readably.
inline std::string ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sorted names in `folder`.
inline std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Temporaries that an interrupted WriteFileAtomic(file, ...) can leave beside `file`.
inline std::vector<fs::path> Temporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp.";
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

inline void RemoveTemporaries(const fs::path& file) {
    for (const fs::path& temp : Temporaries(file)) fs::remove(temp);
}

inline void WriteToPipe(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// Runs `body` in a forked child and returns the string it produced. The child leaves with _exit,
// so it never runs destructors that belong to the parent (such as a TempFolder's).
inline std::string RunInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "<pipe failed>";
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) return "<fork failed>";
    if (pid == 0) {
        ::close(fds[0]);
        std::string report;
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("<child threw: ") + e.what() + ">";
        }
        WriteToPipe(fds[1], report);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        report.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) report += "<child died>";
    return report;
}

// Lowers the soft file-size limit so writes past `bytes` fail with EFBIG instead of raising
// SIGXFSZ: the same path through the code as a full disk. Only for forked children.
inline void LimitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

inline void LiftFileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Forks a child that runs `rewrite(round)` for round 0, 1, 2, ... until killed. Returns after the
// child has finished its first call and a further `delayMicroseconds`, with the child SIGKILLed
// and reaped, so the kill lands at an arbitrary point of a later rewrite.
inline void KillWhileRewriting(const std::function<void(unsigned)>& rewrite, unsigned delayMicroseconds) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive a parent that crashed mid-test
        ::close(fds[0]);
        for (unsigned round = 0;; ++round) {
            rewrite(round);
            if (round == 0) {
                WriteToPipe(fds[1], "1");
                ::close(fds[1]);
            }
        }
    }
    ::close(fds[1]);
    char started = 0;
    while (::read(fds[0], &started, 1) < 0 && errno == EINTR) {
    }
    ::close(fds[0]);
    ::usleep(delayMicroseconds);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

inline size_t CountOf(std::string_view text, std::string_view fragment) {
    size_t count = 0;
    for (size_t at = text.find(fragment); at != std::string_view::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

} // namespace Engine::FileTest
