#pragma once
// Hand-made package files for the readers' tests: a well-formed one, and the same with one
// field of the table changed (the checksum made right again, so only that field is wrong).

#include "framework/packages/ZuPackageFormat.h"

#include <cstdint>
#include <string>

namespace ZuSdk::PackageTest {

// FNV-1a 64 over bytes[24..], written into bytes[16..24).
inline void Reseal(std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 24; i < bytes.size(); ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 1099511628211ull;
    }
    for (size_t i = 0; i < 8; ++i) bytes[16 + i] = static_cast<char>((h >> (8 * i)) & 0xFF);
}

inline void PutU32(std::string& bytes, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Byte offset of entry `i`'s type in a package written from entries with these name lengths.
inline size_t EntryAt(std::initializer_list<size_t> nameLengths, size_t i) {
    size_t at = 24, k = 0;
    for (size_t n : nameLengths) {
        if (k++ == i) return at;
        at += 2 + n + 8;
    }
    return at;
}

} // namespace ZuSdk::PackageTest
