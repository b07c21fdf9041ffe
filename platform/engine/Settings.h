#pragma once
// Typed key-value settings (int, float, string), held in memory and saved as one JSON file.
//
// Typical use: the runtime owns one store and binds it for the static facade,
//     SettingsStore store(DataFolder::File("settings.json"));
//     Settings::Bind(&store);
//     if (Settings::GetInt("GAME_SOUND_ON", 1)) ...
// and the game loop calls Settings::Save() at the end of each frame and on pause and quit.
//
// File format: UTF-8 JSON, indented, keys sorted. "format" is 1; every entry names its type.
//     {
//       "format": 1,
//       "values": {
//         "GAME_SOUND_ON": { "type": "int", "value": 1 },
//         "MUSIC_VOLUME": { "type": "float", "value": 0.75 },
//         "PLAYER_NAME": { "type": "string", "value": "Zu" }
//       }
//     }
// int is 32-bit signed. float is 32-bit, written as the equal double (so 0.1f appears as
// 0.10000000149011612) because that reads back bit for bit. Keys and strings are any valid UTF-8,
// including the empty string. Members other than these are ignored.
//
// Loading never fails; it falls back, and says so in one log line:
//  - no file: empty store, nothing logged (first run).
//  - a file that exists but cannot be read (permissions, I/O error, a folder, FIFO or device): empty
//    store, and the file is never written over while it stays so. Each Save with changes probes
//    it again: once it is gone the store writes; once it reads again its entries are merged
//    under the ones set since (which win) and the result is written.
//  - a damaged file: not JSON, not an object, no "values" object or another "format" gives an
//    empty store; a bad entry (not an object, unknown "type", "value" of the wrong type or out of
//    range) is skipped and the other entries are kept. The damaged bytes are copied to
//    "<file>.bad" (replacing an older copy), and the store is marked dirty so the next Save
//    writes a clean file. Until that copy exists Save will not overwrite the damaged file.
// Temporary files that a crash during Save leaves beside the file ("<file>.tmp.*") are ignored.

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One settings file. Thread-safe; Save and Load serialise with each other, and Save does its
// file I/O without blocking the getters and setters.
class SettingsStore {
public:
    // Loads `file` at once. Its folder is not created here.
    explicit SettingsStore(std::filesystem::path file);
    // Unbinds itself from Settings if bound. Does not save: call Save first to keep changes.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key holds one type at a time; asking with another type's getter returns `def`.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string def = "") const;
    bool HasKey(std::string_view key) const;

    // Setting replaces any value of another type. Setting the value already held changes nothing
    // and does not mark the store dirty. Refused, logged and the old value kept: a key or string
    // that is not valid UTF-8, a float that is NaN or infinite (JSON cannot hold them).
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // True if there are changes that Save has not written yet.
    bool IsDirty() const;

    // Writes the file atomically if dirty; when clean it returns true without touching the disk,
    // so calling it every frame is cheap. A failure returns false and keeps the store dirty so
    // the next call retries; it is logged once, not on every retry of the same failure.
    // Blocks on the device flush while writing.
    bool Save();

    // Replaces everything in memory with the file's contents, discarding unsaved changes.
    void Load();

    const std::filesystem::path& File() const { return file_; }

    // Every key with its value (ints and floats as numbers, strings as strings), sorted by key;
    // for dumps and debugging.
    nlohmann::ordered_json Snapshot() const;

private:
    using Value = std::variant<int, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;
    // Parses `bytes` into `loaded`; for a damaged file keeps the bytes as "<file>.bad" (or
    // pending) and answers what is wrong, else an empty text.
    std::string TakeDamaged(std::string bytes, ValueMap& loaded);
    // False while the file that could not be read at Load still cannot be read.
    bool RecoverUnreadable();

    template <class T>
    void Put(std::string_view key, T value);
    void ReportSaveFailure(const std::string& what);

    const std::filesystem::path file_;

    mutable std::mutex mutex_; // guards values_, changes_, savedChanges_
    ValueMap values_;
    std::uint64_t changes_ = 0;      // counts changes, so Save knows whether newer ones arrived
    std::uint64_t savedChanges_ = 0; // value of changes_ that the file reflects

    std::mutex saveMutex_;                      // serialises Save and Load; guards the members below
    std::optional<std::string> pendingBadCopy_; // damaged bytes not yet copied to "<file>.bad"
    std::string lastSaveError_;                 // reported failure, so retries do not log again
    bool unreadable_ = false;                   // the file was there but could not be read
};

// Static access to the bound store, for code that has no store to hand. While nothing is bound
// the getters return `def`, the rest do nothing (Save and IsDirty return false), and only the
// first such call since start-up or the last Bind logs a line.
// Hazard: the bound store must stay alive while bound (its destructor unbinds it), and Bind must
// not race with calls from other threads.
class Settings {
public:
    static void Bind(SettingsStore* store); // nullptr unbinds
    static SettingsStore* Bound();

    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string def = "");
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static bool IsDirty();
    static bool Save();
    static void Load();
};

} // namespace Engine
