/*
 * Keeps typed settings in a map and mirrors them to a JSON file, with a static facade that
 * forwards to whichever store is bound. Setters check their input and bump a change counter; Save
 * compares that counter with the last saved one, encodes the map under the data lock and writes
 * the file after releasing it. Load and Save share a second lock, taken before the data lock, so
 * file work is serialised while getters and setters carry on. Damaged or unreadable files leave
 * state behind that Save must settle before it may overwrite anything.
 */
#include "platform/engine/Settings.h"

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Engine {
namespace fs = std::filesystem;

namespace {

// Serialize writes this number and Parse refuses any other, so raising it makes existing files
// load as damaged unless Parse learns to accept the old one.
constexpr int kFormat = 1;

// Matches what the JSON library accepts, so a stored string can always be written back: no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
    // Decodes one character per round. For the bytes C3 A9 the lead gives length 2 and code 3, and
    // the next byte adds its low six bits: 3 * 64 + 0x29 = 0xE9.
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        char32_t code = 0;
        // C0 and C1 are left out because they could only start overlong forms of characters below
        // 0x80.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // A character cut off by the end of the text is refused here, before the loop below would
        // read past it.
        if (s.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The length must be the shortest possible: E0 80 80 decodes to 0 and is refused as
        // overlong. ED A0 80 decodes to 0xD800, a surrogate, and is refused too.
        if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) return false;
        // The lead F4 alone does not keep the code in range: F4 90 80 80 decodes to 0x110000, just
        // past the limit.
        if (length == 4 && (code < 0x10000 || code > 0x10FFFF)) return false;
        i += length;
    }
    return true;
}

template <class T>
bool SameValue(const T& a, const T& b) {
    // Bitwise for floats, so that 0.0 -> -0.0 counts as a change.
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    else
        return a == b;
}

// These names are the "type" tags in the file. ParseEntry compares against the same words, so the
// two must change together.
template <class T>
const char* TypeName() {
    if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else
        return "string";
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

using ValueMap = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

// Reads one entry; returns why it is unusable, or an empty string once stored in `out`.
std::string ParseEntry(const std::string& key, const nlohmann::json& entry, ValueMap& out) {
    // The shape is checked before any value is fetched, because the JSON library throws when asked
    // for the wrong type. `out` is touched only once an entry has passed its checks.
    if (!entry.is_object()) return "not an object";
    auto type = entry.find("type");
    auto value = entry.find("value");
    if (type == entry.end() || !type->is_string()) return "no \"type\" string";
    if (value == entry.end()) return "no \"value\"";
    const std::string& name = type->get_ref<const std::string&>();

    if (name == "int") {
        // A number written with a fraction, such as 1.0, is a float to the JSON library and is
        // refused for an int.
        if (!value->is_number_integer()) return "\"value\" is not an integer";
        // The library holds non-negative parsed integers as unsigned 64-bit. Reading them as
        // signed would turn 18446744073709551615 into -1 and let it through the range check.
        if (value->is_number_unsigned()) {
            auto v = value->get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return "int out of range";
            out[key] = static_cast<int>(v);
        } else {
            auto v = value->get<std::int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return "int out of range";
            out[key] = static_cast<int>(v);
        }
    } else if (name == "float") {
        // Integers are accepted as well, so a hand-written 1 loads as 1.0f.
        if (!value->is_number()) return "\"value\" is not a number";
        auto v = value->get<double>();
        // Checked as a double before narrowing, since converting 1e39 to float would be undefined.
        // The negated form would also refuse NaN.
        if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return "float out of range";
        out[key] = static_cast<float>(v);
    } else if (name == "string") {
        if (!value->is_string()) return "\"value\" is not a string";
        out[key] = value->get<std::string>();
    } else {
        return "unknown type " + Quoted(name);
    }
    return {};
}

// Fills `out` from the file's bytes; returns what is wrong with them, or an empty string.
std::string Parse(const std::string& bytes, ValueMap& out) {
    if (bytes.empty()) return "empty file";
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::parse_error& e) {
        return "not valid JSON (at byte " + std::to_string(e.byte) + ")";
    } catch (const nlohmann::json::exception& e) { // e.g. a number beyond the range of double
        return std::string("not usable JSON (") + e.what() + ")";
    }
    if (!doc.is_object()) return "not a JSON object";
    auto format = doc.find("format");
    // The type test comes first so that get cannot throw on a string or an object.
    if (format == doc.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
        return "no \"format\": " + std::to_string(kFormat);
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return "no \"values\" object";

    // A bad entry does not end the loop: the good ones still reach `out`, and the result names the
    // first problem with a count. With bad entries "a" and "b" it reads: 2 bad entries, first
    // entry "a", then the reason.
    size_t bad = 0;
    std::string first;
    for (const auto& [key, entry] : values->items()) {
        std::string problem = ParseEntry(key, entry, out);
        if (problem.empty()) continue;
        if (bad++ == 0) first = "entry " + Quoted(key) + ": " + problem;
    }
    if (bad == 1) return first;
    if (bad > 1) return std::to_string(bad) + " bad entries, first " + first;
    return {};
}

// Inverse of ParseEntry: each variant alternative becomes an object with its type tag and value.
// The JSON object sorts its keys, so equal maps give equal text.
std::string Serialize(const ValueMap& values) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        std::visit(
            [&, &key = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                nlohmann::json entry = {{"type", TypeName<T>()}};
                if constexpr (std::is_same_v<T, float>)
                    entry["value"] = static_cast<double>(v);
                else
                    entry["value"] = v;
                entries[key] = std::move(entry);
            },
            value);
    }
    nlohmann::json doc = {{"format", kFormat}, {"values", std::move(entries)}};
    // Setters admit only valid UTF-8, so "replace" never fires; it only rules out a throw.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Appends to the whole name, so settings.json becomes settings.json.bad in the same folder;
// replacing the extension would lose the .json.
fs::path BadCopyPath(const fs::path& file) {
    fs::path bad = file;
    bad += ".bad";
    return bad;
}

// Shared by the facade, which reads it on each call, and the store's destructor, which clears it.
std::atomic<SettingsStore*> boundStore{nullptr};
std::atomic<bool> warnedUnbound{false};

} // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) { Load(); }

SettingsStore::~SettingsStore() {
    SettingsStore* self = this;
    // Clears the binding only if it still points at this store, so destroying an old store after a
    // new one was bound leaves the new binding alone. The local copy is needed because a failed
    // exchange writes the current pointer into it.
    boundStore.compare_exchange_strong(self, nullptr);
}

// The common path of the three setters. The key is checked before the lock is taken, and the
// counter moves under the same lock as the value, so Save cannot see one without the other.
template <class T>
void SettingsStore::Put(std::string_view key, T value) {
    if (!IsValidUtf8(key)) {
        Log::Warning(std::string("Settings: ignored a ") + TypeName<T>() +
                     " value for a key that is not valid UTF-8; nothing stored");
        return;
    }
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // get_if gives null when another type is held, so storing 1.0f over the int 1 counts as a
        // change, while storing the int 1 again does not.
        if (const T* old = std::get_if<T>(&it->second); old && SameValue(*old, value)) return;
        it->second = std::move(value);
    }
    ++changes_;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // No conversion takes place between types: a stored float 2.0 gives `def` here, not 2.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

// Returns a copy made under the lock, so a setter on another thread cannot alter the text while
// the caller uses it.
std::string SettingsStore::GetString(std::string_view key, std::string def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::move(def);
}

bool SettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

nlohmann::ordered_json SettingsStore::Snapshot() const {
    std::lock_guard lock(mutex_);
    // The ordered object keeps insertion order, and the map is walked in key order, which is what
    // makes the result sorted.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& entry : values_) {
        const std::string& key = entry.first;
        std::visit([&out, &key](const auto& v) { out[key] = v; }, entry.second);
    }
    return out;
}

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, value); }

void SettingsStore::SetFloat(std::string_view key, float value) {
    // The JSON library writes NaN and infinity as null, which ParseEntry would refuse on the next
    // load.
    if (!std::isfinite(value)) {
        Log::Warning("Settings: ignored " + Quoted(key) + " = " + std::to_string(value) +
                     " because it is not a finite number; kept the previous value");
        return;
    }
    Put(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    // Covers the value; Put checks the key.
    if (!IsValidUtf8(value)) {
        Log::Warning("Settings: ignored the string for " + Quoted(key) +
                     " because it is not valid UTF-8; kept the previous value");
        return;
    }
    Put(key, std::string(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Deleting a missing key is no change, so it does not cause a write.
    if (it == values_.end()) return;
    values_.erase(it);
    ++changes_;
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    ++changes_;
}

bool SettingsStore::IsDirty() const {
    std::lock_guard lock(mutex_);
    // Compares counters, not contents: setting a value from 1 to 2 and back to 1 is two changes,
    // and the store stays dirty.
    return changes_ != savedChanges_;
}

void SettingsStore::ReportSaveFailure(const std::string& what) {
    // Call with saveMutex_ held. A failure with a different text is logged at once, and since Save
    // clears the text on success, the same failure is logged again if it returns later.
    if (what == lastSaveError_) return;
    lastSaveError_ = what;
    Log::Error("Settings not saved: " + what + "; keeping them in memory and retrying on the next save");
}

bool SettingsStore::Save() {
    // Held to the end, so two saves cannot interleave their writes and Load cannot swap the values
    // halfway through.
    std::lock_guard saveLock(saveMutex_);
    // Probed only when there is something to write, so an unreadable file costs nothing per frame.
    if (unreadable_ && IsDirty() && !RecoverUnreadable()) return false;
    std::string text;
    std::uint64_t snapshot = 0;
    try {
        std::lock_guard lock(mutex_);
        if (changes_ == savedChanges_) return true;
        // Remembers which state the text stands for. If a setter moves the counter from 7 to 8
        // during the write, 7 is recorded as saved and the store stays dirty for the next Save.
        snapshot = changes_;
        text = Serialize(values_);
    } catch (const std::exception& e) {
        ReportSaveFailure("could not encode them (" + std::string(e.what()) + ")");
        return false;
    }

    // The copy must succeed before the main file is replaced, because until then that file may
    // hold the only lasting copy of the damaged bytes.
    if (pendingBadCopy_) {
        const fs::path bad = BadCopyPath(file_);
        if (WriteResult copied = WriteFileAtomic(bad, *pendingBadCopy_); !copied) {
            ReportSaveFailure("the damaged " + file_.string() + " is kept until it can be copied to " + bad.string() +
                              " (" + copied.message + ")");
            return false;
        }
        pendingBadCopy_.reset();
    }

    if (WriteResult written = WriteFileAtomic(file_, text); !written) {
        ReportSaveFailure(written.message);
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        savedChanges_ = snapshot;
    }
    if (!lastSaveError_.empty()) {
        Log::Info("Settings saved to " + file_.string() + " after earlier failures");
        lastSaveError_.clear();
    }
    return true;
}

// Good entries stay in `loaded` even when a problem is returned. Callers hold saveMutex_, as this
// may set pendingBadCopy_.
std::string SettingsStore::TakeDamaged(std::string bytes, ValueMap& loaded) {
    std::string problem;
    try {
        problem = Parse(bytes, loaded);
    } catch (const std::exception& e) {
        // An exception can leave the map half filled, so nothing from that attempt is kept.
        loaded.clear();
        problem = std::string("could not be decoded (") + e.what() + ")";
    }
    if (problem.empty()) return {};
    const fs::path bad = BadCopyPath(file_);
    if (WriteResult copied = WriteFileAtomic(bad, bytes)) return problem + "; kept a copy at " + bad.string();
    // Kept in memory so that Save can try the copy again; both outcomes return a non-empty text,
    // so the caller treats the file as damaged either way.
    pendingBadCopy_ = std::move(bytes);
    return problem + "; could not copy it to " + bad.string() + " yet";
}

void SettingsStore::Load() {
    // The file is read and parsed into a local map with only saveMutex_ held, so getters go on
    // seeing the old values until the swap at the end.
    std::lock_guard saveLock(saveMutex_);
    ValueMap loaded;
    bool damaged = false;
    // Both describe the file as an earlier Load found it, so they are reset before it is read
    // again.
    pendingBadCopy_.reset();
    unreadable_ = false;

    ReadResult read = ReadFileStatus(file_);
    // Three outcomes: bytes that may be damaged, a file that is there but unreadable, and any
    // other status, which quietly gives an empty store.
    if (read) {
        if (const std::string problem = TakeDamaged(std::move(read.bytes), loaded); !problem.empty()) {
            damaged = true;
            Log::Warning("Settings file " + file_.string() + " is damaged (" + problem + ")" +
                         (loaded.empty() ? "; using defaults" : "; using defaults for the bad entries"));
        }
    } else if (read.status == ReadStatus::Unreadable) {
        // Not a first run: the file is there. It is never written over while it stays unreadable.
        unreadable_ = true;
        Log::Warning("Settings file " + file_.string() +
                     " cannot be read; using defaults and leaving it untouched until it can be read (" + read.message +
                     ")");
    }

    std::lock_guard lock(mutex_);
    values_ = std::move(loaded);
    // A damaged file stays dirty so that the next Save replaces it with a clean one.
    savedChanges_ = changes_;
    // The counter is never reset. With changes_ at 5, a clean load records 5 as saved; a damaged
    // one then moves changes_ to 6, which makes the store dirty.
    if (damaged) ++changes_;
}

// Save calls this with saveMutex_ held and data to write. True means the file is gone or its
// entries have been taken into memory, so Save may go on.
bool SettingsStore::RecoverUnreadable() {
    if (!unreadable_) return true;
    ReadResult read = ReadFileStatus(file_);
    if (read.status == ReadStatus::Unreadable) {
        ReportSaveFailure("the file cannot be read (" + read.message + ") and is left untouched");
        return false;
    }
    unreadable_ = false;
    if (!read) return true; // gone: nothing left to keep
    // Readable again: its entries come back under the ones set since start-up.
    ValueMap fromFile;
    // This may leave a pending bad copy, which Save handles right after this call and before it
    // overwrites the file.
    const std::string problem = TakeDamaged(std::move(read.bytes), fromFile);
    {
        std::lock_guard lock(mutex_);
        // try_emplace leaves existing keys alone: if the file says 1 and the game has since set 2,
        // the 2 stays.
        for (auto& [key, value] : fromFile) values_.try_emplace(key, std::move(value));
        ++changes_;
    }
    Log::Info("Settings file " + file_.string() + " can be read again; its entries are kept" +
              (problem.empty() ? "" : " (damaged: " + problem + ")"));
    return true;
}

// The facade.

namespace {

// Looks up the store for each facade call except Bind and Bound. The exchange returns the old
// flag, so of several threads arriving unbound just one logs.
SettingsStore* Target() {
    SettingsStore* store = boundStore.load(std::memory_order_acquire);
    if (!store && !warnedUnbound.exchange(true)) {
        Log::Warning("Settings used while no settings store is bound; returning defaults and ignoring changes");
    }
    return store;
}

} // namespace

void Settings::Bind(SettingsStore* store) {
    // The release store pairs with the acquire loads, so a thread that sees the pointer also sees
    // the store fully built.
    boundStore.store(store, std::memory_order_release);
    // Rearms the warning, so use after a later unbinding is logged again.
    warnedUnbound.store(false);
}

// Reads the pointer directly, so asking whether a store is bound logs no warning.
SettingsStore* Settings::Bound() { return boundStore.load(std::memory_order_acquire); }

int Settings::GetInt(std::string_view key, int def) {
    // The pointer is fetched once and then both tested and used, so the test and the call refer to
    // the same store.
    SettingsStore* s = Target();
    return s ? s->GetInt(key, def) : def;
}

float Settings::GetFloat(std::string_view key, float def) {
    SettingsStore* s = Target();
    return s ? s->GetFloat(key, def) : def;
}

std::string Settings::GetString(std::string_view key, std::string def) {
    SettingsStore* s = Target();
    if (!s) return def;
    return s->GetString(key, std::move(def));
}

bool Settings::HasKey(std::string_view key) {
    SettingsStore* s = Target();
    return s && s->HasKey(key);
}

void Settings::SetInt(std::string_view key, int value) {
    if (SettingsStore* s = Target()) s->SetInt(key, value);
}

void Settings::SetFloat(std::string_view key, float value) {
    if (SettingsStore* s = Target()) s->SetFloat(key, value);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    if (SettingsStore* s = Target()) s->SetString(key, value);
}

void Settings::DeleteKey(std::string_view key) {
    if (SettingsStore* s = Target()) s->DeleteKey(key);
}

void Settings::DeleteAll() {
    if (SettingsStore* s = Target()) s->DeleteAll();
}

bool Settings::IsDirty() {
    SettingsStore* s = Target();
    return s && s->IsDirty();
}

bool Settings::Save() {
    SettingsStore* s = Target();
    // False can mean that nothing is bound as well as that the write failed.
    return s && s->Save();
}

void Settings::Load() {
    if (SettingsStore* s = Target()) s->Load();
}

} // namespace Engine
