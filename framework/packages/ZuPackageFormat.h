#pragma once
// The content package file: named, typed data entries and nothing that runs. Little-endian:
//
//   offset  size  field
//   0       4     magic "ZUPK"
//   4       2     format version (1)
//   6       2     0
//   8       4     entry count (at most kMaxPackageEntries)
//   12      4     0
//   16      8     FNV-1a 64 of every byte from offset 24 to the end
//   24      ...   entry table, per entry: type (1 byte), name length (1 byte), the name,
//                 data offset (4 bytes, from the file's start), data size (4 bytes)
//   ...           entry data
//
// Reading trusts nothing: the whole file is at most kPackageCap bytes, the checksum must match,
// every name is a plain name and unique, every type known, and every entry's bytes lie after
// the table, inside the file and apart from the others. Any breach makes the file no package.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZuSdk {

enum class ZuPackageEntryType : uint8_t {
    Text = 1,  // UTF-8 text
    Json = 2,  // a JSON document
    Image = 3, // an encoded picture (PNG, JPEG …), decoded on load
    Bytes = 4, // opaque bytes for the caller
};

inline constexpr size_t kPackageCap = size_t{32} << 20;
inline constexpr size_t kMaxPackageEntries = 4096;
inline constexpr size_t kMaxPackageNameLength = 128;

// "text", "json", "image", "bytes".
const char* ToString(ZuPackageEntryType type);
std::optional<ZuPackageEntryType> ParseEntryType(std::string_view text);

// A name safe to use as one path segment or settings key: 1 to kMaxPackageNameLength of
// [A-Za-z0-9._-], neither "." nor "..". Packages and their entries are named so.
bool IsPlainPackageName(std::string_view name);

struct ZuPackageEntry {
    std::string name;
    ZuPackageEntryType type = ZuPackageEntryType::Bytes;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// The table of a checked package file. Entries keep the file's order.
struct ZuPackageIndex {
    std::vector<ZuPackageEntry> entries;
    const ZuPackageEntry* Find(std::string_view name) const;
};

// nullopt, with `error` saying why, unless `bytes` is a whole, well-formed package.
std::optional<ZuPackageIndex> ReadPackageIndex(std::string_view bytes, std::string* error = nullptr);

struct ZuPackageInput {
    std::string name;
    ZuPackageEntryType type = ZuPackageEntryType::Bytes;
    std::string data;
};

// The package file of `entries`, in their order; empty with `error` set when a name is not plain
// or repeated, there are too many entries, or the file would pass kPackageCap.
std::string WritePackage(const std::vector<ZuPackageInput>& entries, std::string* error = nullptr);

} // namespace ZuSdk
