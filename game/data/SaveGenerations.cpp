/*
 * Keeps a save as a newest file, one previous generation and a limited number of damaged copies.
 * Load tries the newest, then the previous, and sets aside the bytes of whatever fails to parse;
 * Write first preserves the current file as the previous generation, then replaces it. `onDisk_`
 * links the two: it holds the newest file's bytes only once they parsed or were written here, so a
 * file that failed to parse does not displace the previous generation. `heldBack_`, set when the
 * newest file cannot be read, blocks Write until RecoverHeldBack clears it. Load must therefore
 * come before the first Write.
 */
#include "game/data/SaveGenerations.h"

#include "framework/services/FileHelper.h"
#include "framework/services/ZuLocalTime.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

namespace Dino {
namespace fs = std::filesystem;

namespace {

// For the newest file, Absent and Invalid both lead on to the previous generation, but only
// Invalid counts as damage and has its bytes set aside.
enum class Read { Record, Absent, Invalid };

// Empty text and a top-level null carry no progress: they count as no record, not as damage.
Read ParseRecord(const std::string& bytes, UserData& into, std::string& why) {
    if (bytes.empty()) return Read::Absent;
    UserDataReadResult read = ReadUserData(bytes);
    switch (read.kind) {
        case UserDataReadResult::Kind::Record: into = std::move(read.record); return Read::Record;
        case UserDataReadResult::Kind::Null: return Read::Absent;
        case UserDataReadResult::Kind::Invalid: why = read.error.substr(0, 200); return Read::Invalid;
    }
    return Read::Invalid;
}

// Orders "<stamp>" before "<stamp>-2" before "<stamp>-10".
std::pair<std::string, int> CopyOrder(std::string_view suffix) {
    const size_t dash = suffix.find('-');
    if (dash == std::string_view::npos) return {std::string(suffix), 1};
    int n = 0;
    std::from_chars(suffix.data() + dash + 1, suffix.data() + suffix.size(), n);
    return {std::string(suffix.substr(0, dash)), n};
}

} // namespace

SaveGenerations::SaveGenerations(std::string fileName) : name_(std::move(fileName)) {}

fs::path SaveGenerations::PathOf(const std::string& name) const { return Engine::DataFolder::File(name); }

SaveGenerations::Loaded SaveGenerations::Load() {
    Loaded out;
    onDisk_.reset();
    heldBack_ = false;
    heldBackReported_.clear();

    bool damaged = false;
    Engine::ReadResult newest = Engine::ReadFileStatus(PathOf(name_));
    if (newest) {
        std::string why;
        switch (ParseRecord(newest.bytes, out.record, why)) {
            case Read::Record: onDisk_ = std::move(newest.bytes); return out;
            case Read::Absent: break;
            case Read::Invalid:
                damaged = true;
                out.why = name_ + " is not a valid record (" + why + ")";
                if (std::string kept = KeepAside(newest.bytes); !kept.empty()) out.keptAside.push_back(kept);
                break;
        }
    } else if (newest.status == Engine::ReadStatus::Unreadable) {
        // The file may still hold good progress, so later writes are held back; the previous
        // generation is still tried below to give the session a record.
        heldBack_ = true;
        out.outcome = Outcome::Unreadable;
        out.why = newest.message;
    }

    Engine::ReadResult previous = Engine::ReadFileStatus(PathOf(previousName()));
    if (previous) {
        std::string why;
        UserData record;
        switch (ParseRecord(previous.bytes, record, why)) {
            case Read::Record:
                out.record = std::move(record);
                // Unreadable outlasts a successful fallback, so the caller can tell that saving is
                // on hold. `onDisk_` stays empty on this path, so the next Write leaves this good
                // generation in place.
                if (out.outcome != Outcome::Unreadable) {
                    out.outcome = Outcome::Restored;
                    if (out.why.empty()) out.why = name_ + " holds no record";
                }
                return out;
            case Read::Absent: break;
            case Read::Invalid:
                damaged = true;
                out.why += (out.why.empty() ? "" : "; ") + previousName() + " is not a valid record (" + why + ")";
                if (std::string kept = KeepAside(previous.bytes); !kept.empty()) out.keptAside.push_back(kept);
                break;
        }
    }
    out.record = UserData{};
    // Two missing or empty files are an ordinary first start, so the outcome changes only when
    // something failed to parse.
    if (out.outcome != Outcome::Unreadable && damaged) out.outcome = Outcome::FreshAfterDamage;
    return out;
}

bool SaveGenerations::RecoverHeldBack() {
    Engine::ReadResult newest = Engine::ReadFileStatus(PathOf(name_));
    if (newest.status == Engine::ReadStatus::Unreadable) {
        // Write comes here at each save while held back; remembering the message logs a lasting
        // fault once instead of every time.
        if (heldBackReported_ != newest.message) {
            heldBackReported_ = newest.message;
            Engine::Log::Warning("save not written: " + newest.message + "; the file is left untouched and the " +
                                 "record kept in memory until it can be read or is gone");
        }
        return false;
    }
    if (newest && !newest.bytes.empty()) {
        // It reads again but this session did not start from it: keep it before replacing it.
        const std::string kept = KeepAside(newest.bytes);
        // Without a copy these bytes would be lost to the coming write, so the hold stays on.
        if (kept.empty()) return false;
        Engine::Log::Info(name_ + " can be read again; its bytes are kept as " + kept + " before saving");
    }
    heldBack_ = false;
    heldBackReported_.clear();
    onDisk_.reset();
    return true;
}

bool SaveGenerations::Write(const std::string& bytes) {
    if (heldBack_ && !RecoverHeldBack()) return false;
    if (onDisk_) {
        const fs::path previous = PathOf(previousName());
        // If keeping the file fails, the remembered bytes are written out instead; if that fails
        // too, the new record is still saved and the previous generation is merely older.
        if (Engine::WriteResult kept = Engine::KeepPreviousVersion(PathOf(name_), previous); !kept) {
            if (Engine::WriteResult copied = Engine::WriteFileAtomic(previous, *onDisk_); !copied)
                Engine::Log::Warning(copied.message + "; saving without a fresh previous generation");
        }
    }
    if (!ZuSdk::FileHelper::WriteTextToFile(name_, bytes)) return false;
    onDisk_ = bytes;
    return true;
}

std::vector<std::string> SaveGenerations::DamagedCopies() const {
    const std::string prefix = name_ + kDamagedInfix;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(Engine::DataFolder::Path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && name.find(".tmp.") == std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return CopyOrder(std::string_view(a).substr(prefix.size())) <
               CopyOrder(std::string_view(b).substr(prefix.size()));
    });
    return names;
}

std::string SaveGenerations::KeepAside(const std::string& bytes) {
    const std::string stem = name_ + kDamagedInfix + ZuSdk::ZuLocalTime::Now();
    std::string name = stem;
    std::error_code ec;
    // Two copies made under the same stamp, as can happen when Load finds both generations
    // damaged, become "<stamp>" and "<stamp>-2" instead of one replacing the other.
    for (int n = 2; fs::exists(PathOf(name), ec) || ec; ++n) name = stem + "-" + std::to_string(n);
    if (Engine::WriteResult written = Engine::WriteFileAtomic(PathOf(name), bytes); !written) {
        Engine::Log::Warning(written.message + "; the damaged record could not be kept aside");
        return {};
    }
    std::vector<std::string> copies = DamagedCopies();
    // DamagedCopies puts the oldest first, so the front goes: 5 copies with a limit of 3 would
    // lose entries 0 and 1. Adding on the left avoids unsigned underflow when there are fewer
    // copies than the limit.
    for (size_t i = 0; i + kKeptDamaged < copies.size(); ++i) fs::remove(PathOf(copies[i]), ec);
    return name;
}

void SaveGenerations::RemoveAll() {
    std::vector<std::string> names = DamagedCopies();
    names.push_back(name_);
    names.push_back(previousName());
    for (const std::string& name : names) {
        std::error_code ec;
        // remove, never remove_all: a folder put in a file's place keeps whatever is inside it.
        fs::remove(PathOf(name), ec);
        if (ec) Engine::Log::Warning("could not remove " + PathOf(name).string() + ": " + ec.message());
    }
    // With no remembered bytes, the next Write makes no previous generation out of the removed
    // save.
    onDisk_.reset();
    heldBack_ = false;
    heldBackReported_.clear();
}

} // namespace Dino
