#pragma once
// The player's record on disk as two generations in the data folder, so that one damaged file
// never costs the player their progress (see docs/save.md):
//   "user.dino"       the newest record
//   "user.dino.prev"  the record it replaced (same format), kept on every durable save
//   "user.dino.damaged-<yyyyMMddHHmmss>[-n]"  bytes of a generation that did not read as a
//                     record, kept aside for recovery by hand; at most kKeptDamaged, oldest go
//
// Loading takes the newest generation that parses as a record. A file that is there but cannot
// be read (permissions, I/O error, a folder, FIFO or device) is never written over: saving is
// held back and retried at each save point until the file is gone or reads again (its bytes are
// then kept aside before the first write). Only the files named here are ever written or removed.
// Main thread only.

#include "game/data/UserData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Dino {

class SaveGenerations {
public:
    static constexpr const char* kPreviousSuffix = ".prev";
    static constexpr const char* kDamagedInfix = ".damaged-";
    static constexpr size_t kKeptDamaged = 3;

    enum class Outcome {
        Newest,           // the newest generation (or no save at all: a first start)
        Restored,         // the newest was damaged or empty; the previous one was taken
        FreshAfterDamage, // no generation reads as a record: a fresh record
        Unreadable,       // the newest is there but cannot be read; nothing is written over it
    };

    struct Loaded {
        Outcome outcome = Outcome::Newest;
        UserData record;                    // a fresh record unless one was read
        std::vector<std::string> keptAside; // names of the damaged copies made by this load
        std::string why;                    // what was wrong, for the log line; empty for Newest
    };

    // `fileName` in the data folder (Engine::DataFolder), e.g. "user.dino".
    explicit SaveGenerations(std::string fileName);

    Loaded Load();
    // Makes `bytes` the newest generation and the record it replaces the previous one. False
    // when nothing was written (logged, and a full disk shown through ZuSdk::FileHelper); the
    // files on disk then still hold a complete record, and the next call tries again.
    bool Write(const std::string& bytes);
    // Removes both generations and the damaged copies (not the folder, nor any other file).
    void RemoveAll();
    // Whether saving is held back because the newest generation cannot be read.
    bool heldBack() const { return heldBack_; }

    const std::string& fileName() const { return name_; }
    std::string previousName() const { return name_ + kPreviousSuffix; }
    // The damaged copies in the data folder, oldest first.
    std::vector<std::string> DamagedCopies() const;

private:
    std::filesystem::path PathOf(const std::string& name) const;
    std::string KeepAside(const std::string& bytes);
    bool RecoverHeldBack();

    std::string name_;
    std::optional<std::string> onDisk_; // bytes of the newest generation when known to be a record
    bool heldBack_ = false;
    std::string heldBackReported_;
};

} // namespace Dino
