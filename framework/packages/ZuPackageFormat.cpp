/*
 * Reads and writes the package file layout and holds the naming rule for packages and entries.
 * ReadPackageIndex checks header, checksum, table and data ranges in that order, later steps
 * relying on earlier ones, and returns just the table; the bytes stay with the caller.
 * WritePackage applies the same limits before it builds anything and fills in the checksum last.
 * The two must agree on every field position, so a layout change has to be made in both.
 */
#include "framework/packages/ZuPackageFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

namespace ZuSdk {
namespace {

constexpr std::array<char, 4> kMagic{'Z', 'U', 'P', 'K'};
constexpr uint16_t kFormatVersion = 1;
constexpr size_t kHeaderSize = 24;
constexpr size_t kChecksumFrom = 24;

uint64_t Fnv1a(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
    // unsigned char matters: a signed byte such as 0x80 would be sign-extended and flip the upper
    // bits of `h` too.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

template <class T>
void Put(std::string& out, T value) {
    // Shifting instead of copying memory makes the byte order independent of the machine: a
    // uint16_t of 4096 goes out as 00 10.
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
}

template <class T>
T Get(std::string_view bytes, size_t at) {
    // There is no bounds check here: callers first make sure that at + sizeof(T) stays within
    // `bytes`.
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return static_cast<T>(v);
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

} // namespace

const char* ToString(ZuPackageEntryType type) {
    switch (type) {
        case ZuPackageEntryType::Text: return "text";
        case ZuPackageEntryType::Json: return "json";
        case ZuPackageEntryType::Image: return "image";
        case ZuPackageEntryType::Bytes: return "bytes";
    }
    // Reached by a raw byte cast to the enum, such as 9. ParseEntryType then finds no match, which
    // is how ReadPackageIndex spots unknown types; a new type therefore needs both the switch and
    // the list below.
    return "unknown";
}

std::optional<ZuPackageEntryType> ParseEntryType(std::string_view text) {
    for (auto t :
         {ZuPackageEntryType::Text, ZuPackageEntryType::Json, ZuPackageEntryType::Image, ZuPackageEntryType::Bytes})
        if (text == ToString(t)) return t;
    return std::nullopt;
}

bool IsPlainPackageName(std::string_view name) {
    if (name.empty() || name.size() > kMaxPackageNameLength || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

const ZuPackageEntry* ZuPackageIndex::Find(std::string_view name) const {
    for (const auto& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

std::optional<ZuPackageIndex> ReadPackageIndex(std::string_view bytes, std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<ZuPackageIndex> {
        Fail(error, std::move(why));
        return std::nullopt;
    };
    if (bytes.size() > kPackageCap) return fail("larger than " + std::to_string(kPackageCap) + " bytes");
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0)
        return fail("not a package file");
    if (Get<uint16_t>(bytes, 4) != kFormatVersion) return fail("unknown package format version");
    const uint32_t count = Get<uint32_t>(bytes, 8);
    // Bounds the memory that reserve asks for below, before any entry has been read.
    if (count > kMaxPackageEntries) return fail("too many entries");
    if (Get<uint64_t>(bytes, 16) != Fnv1a(bytes.substr(kChecksumFrom))) return fail("checksum mismatch");

    ZuPackageIndex index;
    index.entries.reserve(count);
    std::set<std::string_view> names;
    size_t at = kHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        // `at` never passes bytes.size(), because each advance is checked first, so this
        // subtraction cannot wrap.
        if (bytes.size() - at < 2) return fail("entry table cut short");
        const auto type = static_cast<ZuPackageEntryType>(static_cast<unsigned char>(bytes[at]));
        const size_t nameLength = static_cast<unsigned char>(bytes[at + 1]);
        at += 2;
        if (bytes.size() - at < nameLength + 8) return fail("entry table cut short");
        const std::string_view name = bytes.substr(at, nameLength);
        at += nameLength;
        ZuPackageEntry e{std::string(name), type, Get<uint32_t>(bytes, at), Get<uint32_t>(bytes, at + 4)};
        at += 8;
        if (!IsPlainPackageName(name)) return fail("entry " + std::to_string(i) + " has no plain name");
        if (!ParseEntryType(ToString(type))) return fail("entry " + e.name + " has an unknown type");
        // `name` views the caller's bytes and not e.name, so the set stays valid when `e` is moved
        // into the index.
        if (!names.insert(name).second) return fail("entry " + e.name + " is listed twice");
        index.entries.push_back(std::move(e));
    }
    // Data only after the table, inside the file, no two entries sharing bytes.
    std::vector<std::pair<uint64_t, uint64_t>> spans;
    for (const auto& e : index.entries) {
        // Summed in 64 bits: offset 0xFFFFFFFF plus size 2 would wrap to 1 in 32 bits and pass the
        // end check. `at` now marks the end of the table.
        const uint64_t begin = e.offset, end = uint64_t{e.offset} + e.size;
        if (begin < at || end > bytes.size()) return fail("entry " + e.name + " lies outside the data");
        if (e.size > 0) spans.emplace_back(begin, end);
    }
    // Once sorted by start, comparing neighbours is enough: 100 to 150 followed by 150 to 200
    // passes, followed by 140 to 200 it fails. Empty entries were left out because they occupy no
    // bytes.
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second) return fail("entries overlap");
    return index;
}

std::string WritePackage(const std::vector<ZuPackageInput>& entries, std::string* error) {
    if (entries.size() > kMaxPackageEntries) return Fail(error, "too many entries"), std::string();
    std::set<std::string_view> names;
    size_t tableSize = 0, dataSize = 0;
    for (const auto& e : entries) {
        if (!IsPlainPackageName(e.name)) return Fail(error, "not a plain name: '" + e.name + "'"), std::string();
        if (!names.insert(e.name).second) return Fail(error, "listed twice: " + e.name), std::string();
        tableSize += 2 + e.name.size() + 8;
        dataSize += e.data.size();
    }
    // The cap also keeps every offset and size within 32 bits, so the casts below lose nothing.
    if (kHeaderSize + tableSize + dataSize > kPackageCap)
        return Fail(error, "larger than " + std::to_string(kPackageCap) + " bytes"), std::string();

    std::string out(kMagic.data(), kMagic.size());
    Put<uint16_t>(out, kFormatVersion);
    // This zero and the one after the count are padding that puts the count at 8 and the checksum
    // at 16, where the reader looks for them.
    Put<uint16_t>(out, 0);
    Put<uint32_t>(out, static_cast<uint32_t>(entries.size()));
    Put<uint32_t>(out, 0);
    Put<uint64_t>(out, 0); // checksum, filled in last
    // Entries "a" with 3 data bytes and "b" take 11 table bytes each, so their data starts at 24 +
    // 22 = 46 and at 49. The data must then be appended in this same order.
    size_t offset = kHeaderSize + tableSize;
    for (const auto& e : entries) {
        out.push_back(static_cast<char>(e.type));
        out.push_back(static_cast<char>(e.name.size()));
        out += e.name;
        Put<uint32_t>(out, static_cast<uint32_t>(offset));
        Put<uint32_t>(out, static_cast<uint32_t>(e.data.size()));
        offset += e.data.size();
    }
    for (const auto& e : entries) out += e.data;
    // Summed only now that table and data are complete, then written low byte first, as Get reads
    // it.
    const uint64_t sum = Fnv1a(std::string_view(out).substr(kChecksumFrom));
    for (size_t i = 0; i < 8; ++i) out[16 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
    return out;
}

} // namespace ZuSdk
