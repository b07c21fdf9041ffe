// The package file: what the writer makes reads back, and nothing malformed reads at all.

#include "framework/packages/ZuPackageFormat.h"
#include "tests/framework/packages/PackageBytes.h"

#include <gtest/gtest.h>

namespace ZuSdk::PackageTest {
namespace {

// The names are 7 and 4 letters long and the data 5 and 3 bytes. The malformed cases below compute
// their positions from these name lengths, so a renamed entry means changing the EntryAt arguments
// too.
std::string TwoEntries() {
    return WritePackage({{"Caption", ZuPackageEntryType::Text, "hello"}, {"Blob", ZuPackageEntryType::Bytes, "xyz"}});
}

TEST(PackageFormatTest, WhatIsWrittenReadsBackInOrder) {
    const std::string bytes = TwoEntries();
    std::string error;
    auto index = ReadPackageIndex(bytes, &error);
    ASSERT_TRUE(index) << error;
    ASSERT_EQ(index->entries.size(), 2u);
    EXPECT_EQ(index->entries[0].name, "Caption");
    EXPECT_EQ(index->entries[0].type, ZuPackageEntryType::Text);
    // Offsets count from the start of the file and not from the end of the table, so they index
    // the raw bytes directly.
    EXPECT_EQ(bytes.substr(index->entries[0].offset, index->entries[0].size), "hello");
    EXPECT_EQ(bytes.substr(index->Find("Blob")->offset, index->Find("Blob")->size), "xyz");
    EXPECT_EQ(index->Find("blob"), nullptr) << "names are case-sensitive";
    // A package without entries is still a valid one.
    EXPECT_TRUE(ReadPackageIndex(WritePackage({})));
}

// Each case spoils a fresh copy of one good package and expects a certain refusal. The checksum
// covers the table and the data, so cases aimed at a later check are resealed first. The format
// version is checked before the checksum: its case needs no resealing.
TEST(PackageFormatTest, MalformedFilesAreNoPackage) {
    const std::string good = TwoEntries();
    const size_t first = EntryAt({7, 4}, 0), second = EntryAt({7, 4}, 1);
    // Index 2 is one past the last entry, which is where the table ends.
    const size_t tableEnd = EntryAt({7, 4}, 2);
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
        bool reseal;
        const char* error;
    };
    // An entry starts with a type byte and a name length byte, then the name, a 32-bit offset and
    // a 32-bit size; hence first + 2 + 7 is Caption's offset and 4 more its size. Cutting at
    // second + 5 leaves "Blo" of Blob. The size 0xFFFFFFFF would wrap a 32-bit sum of offset and
    // size to just below the offset, so the bounds check has to survive that.
    const Case cases[] = {
        {"empty", [](std::string& b) { b.clear(); }, false, "not a package file"},
        {"other magic", [](std::string& b) { b[0] = 'P'; }, false, "not a package file"},
        {"newer format", [](std::string& b) { b[4] = 2; }, false, "unknown package format version"},
        {"a flipped data byte", [](std::string& b) { b.back() ^= 1; }, false, "checksum mismatch"},
        {"cut short", [](std::string& b) { b.resize(b.size() - 2); }, false, "checksum mismatch"},
        {"table cut short", [&](std::string& b) { b.resize(second + 5); }, true, "entry table cut short"},
        {"more entries than written", [](std::string& b) { PutU32(b, 8, 3); }, true, "entry table cut short"},
        {"too many entries", [](std::string& b) { PutU32(b, 8, 1u << 20); }, true, "too many entries"},
        {"offset past the end", [&](std::string& b) { PutU32(b, first + 2 + 7, 1u << 30); }, true, "outside the data"},
        {"size past the end", [&](std::string& b) { PutU32(b, first + 2 + 7 + 4, 0xFFFFFFFFu); }, true,
         "outside the data"},
        {"data inside the table", [&](std::string& b) { PutU32(b, first + 2 + 7, 0); }, true, "outside the data"},
        {"overlapping entries", [&](std::string& b) { PutU32(b, second + 2 + 4, uint32_t(tableEnd)); }, true,
         "overlap"},
        {"unknown type", [&](std::string& b) { b[first] = 9; }, true, "unknown type"},
        {"a path as a name", [&](std::string& b) { b.replace(first + 2, 7, "../x/.."); }, true, "no plain name"},
        {"an empty name", [&](std::string& b) { b[first + 1] = 0; }, true, ""},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.spoil(bytes);
        // Without a new checksum the reader would stop at the mismatch and never reach the check
        // under test.
        if (c.reseal && bytes.size() >= 24) Reseal(bytes);
        std::string error;
        EXPECT_FALSE(ReadPackageIndex(bytes, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PackageFormatTest, DuplicateNamesAreRefusedByName) {
    std::string bytes =
        WritePackage({{"Card", ZuPackageEntryType::Text, "a"}, {"Cart", ZuPackageEntryType::Text, "b"}});
    // The writer refuses duplicates, so one is made by hand: past the type and length bytes,
    // letter 3 turns Cart into Card.
    bytes[EntryAt({4, 4}, 1) + 2 + 3] = 'd';
    Reseal(bytes);
    std::string error;
    EXPECT_FALSE(ReadPackageIndex(bytes, &error));
    EXPECT_EQ(error, "entry Card is listed twice");
}

TEST(PackageFormatTest, OnlyPlainNamesAreNames) {
    // Dots are refused only when they are the whole name, so "..a" passes while ".." does not. The
    // longest name is 128 characters.
    for (const char* good : {"demo_pack", "DemoCard", "a.b-c_1", "..a"}) EXPECT_TRUE(IsPlainPackageName(good)) << good;
    EXPECT_TRUE(IsPlainPackageName(std::string(128, 'x')));
    for (const char* bad : {"", ".", "..", "../demo", "a/b", "a\\b", "a b", "ã", "a\n", "%2e%2e", "C:x"})
        EXPECT_FALSE(IsPlainPackageName(bad)) << bad;
    EXPECT_FALSE(IsPlainPackageName(std::string(129, 'x')));
}

TEST(PackageFormatTest, TheWriterRefusesWhatTheReaderWould) {
    std::string error;
    EXPECT_EQ(WritePackage({{"../up", ZuPackageEntryType::Text, ""}}, &error), "");
    EXPECT_NE(error.find("not a plain name"), std::string::npos) << error;
    EXPECT_EQ(WritePackage({{"a", ZuPackageEntryType::Text, ""}, {"a", ZuPackageEntryType::Json, "{}"}}, &error), "");
    EXPECT_NE(error.find("listed twice"), std::string::npos) << error;
    // The data alone fills the cap, so the header and the table take the file past it.
    EXPECT_EQ(WritePackage({{"big", ZuPackageEntryType::Bytes, std::string(kPackageCap, 'b')}}, &error), "");
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

// Each type has to survive the trip to its name and back; a new type must be added to this list by
// hand.
TEST(PackageFormatTest, EntryTypesHaveNames) {
    for (auto t :
         {ZuPackageEntryType::Text, ZuPackageEntryType::Json, ZuPackageEntryType::Image, ZuPackageEntryType::Bytes})
        EXPECT_EQ(ParseEntryType(ToString(t)), t);
    EXPECT_FALSE(ParseEntryType("script"));
}

} // namespace
} // namespace ZuSdk::PackageTest
