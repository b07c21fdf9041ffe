/*
 * Exercises a store of int, float and string settings kept in a JSON file, and the static facade
 * that forwards to whichever store is bound. Tests typically change a store, save it and open a
 * second store on the same path, so that they check the file and not memory. The dirty flag links
 * the two: a change sets it, a clean store skips writing, and a failed save leaves it set for a
 * retry. Damaged files must be copied aside before they are replaced, and unreadable ones must
 * stay in place. Full disks and kills during a save are tried in child processes.
 */
#include "platform/engine/Settings.h"

#include "platform/engine/Log.h"
#include "tests/platform/engine/test_atomic_file_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <random>

#include <sys/stat.h>

namespace Engine {
namespace {
namespace fs = std::filesystem;
using FileTest::ReadRaw;
using FileTest::TempFolder;
using FileTest::WriteRaw;
using Value = std::variant<int, float, std::string>;

// Differs from the stored 7 and from the getters' own default of 0, so a fallback cannot be
// mistaken for either.
constexpr int kIntDefault = -7;

// Comparing bits tells 0.0f from -0.0f, which == treats as equal.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// What the store holds for `key`: the getter that answers the same for two different defaults.
std::optional<Value> Held(const SettingsStore& store, std::string_view key) {
    // A stored 1 answers 1 to both defaults, while a missing key or another type answers 1 and
    // then 2 and falls through to the next getter.
    if (int i = store.GetInt(key, 1); i == store.GetInt(key, 2)) return i;
    if (float f = store.GetFloat(key, 1.0f); Bits(f) == Bits(store.GetFloat(key, 2.0f))) return f;
    if (std::string v = store.GetString(key, "1"); v == store.GetString(key, "2")) return v;
    return std::nullopt;
}

// Puts the type into the text, so comparing two descriptions compares type and value together: int
// 1 reads "int 1", float 1 reads "float bits 1065353216".
std::string Describe(const std::optional<Value>& v) {
    if (!v) return "<missing>";
    if (const int* i = std::get_if<int>(&*v)) return "int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&*v)) return "float bits " + std::to_string(Bits(*f));
    return "string \"" + std::get<std::string>(*v) + "\"";
}

void Set(SettingsStore& store, const std::string& key, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branch is chosen at compile time because the setters take different types; a
            // plain if would also have to compile SetInt with a string.
            if constexpr (std::is_same_v<T, int>)
                store.SetInt(key, v);
            else if constexpr (std::is_same_v<T, float>)
                store.SetFloat(key, v);
            else
                store.SetString(key, v);
        },
        value);
}

class SettingsTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in order of declaration, and both paths
    // below are built from it.
    TempFolder tmp;
    const fs::path file = tmp / "settings.json";
    const fs::path badCopy = tmp / "settings.json.bad";
};

TEST_F(SettingsTest, GettersReturnTheDefaultForMissingKeysAndOtherTypes) {
    SettingsStore store(file);
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "text");

    // Each row lists what the three getters must answer for one key. Values are not converted: the
    // int 5 read as a float gives the default 1.5, not 5.0.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"missing", 11, 1.5f, "def"},
        {"int", 5, 1.5f, "def"},
        {"float", 11, 2.5f, "def"},
        {"string", 11, 1.5f, "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, 11), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, 1.5f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "def"), c.asString);
    }
    // Without an explicit default the getters fall back to zero or an empty string.
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
}

// A key holds one value of one type, so a setter of another type must leave nothing behind that
// the old getter could still find.
TEST_F(SettingsTest, SettingAnotherTypeReplacesTheValue) {
    SettingsStore store(file);
    const Value sequence[] = {Value(1), Value("one"), Value(1.0f), Value(2)};
    for (const Value& v : sequence) {
        SCOPED_TRACE(Describe(v));
        Set(store, "key", v);
        EXPECT_EQ(Describe(Held(store, "key")), Describe(v));
    }
    store.SetString("key", "last");
    ASSERT_TRUE(store.Save());
    // Reading through a second store shows that the file, too, carries only the last type.
    SettingsStore reloaded(file);
    EXPECT_EQ(Describe(Held(reloaded, "key")), Describe(Value("last")));
}

TEST_F(SettingsTest, DeletionAndItsPersistence) {
    SettingsStore store(file);
    store.SetInt("a", 1);
    store.SetString("b", "2");
    store.SetFloat("c", 3.0f);
    ASSERT_TRUE(store.Save());

    store.DeleteKey("a");
    // Deleting a key that does not exist is allowed and does nothing.
    store.DeleteKey("missing");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
    {
        // A deletion counts only once a new store no longer finds the key in the file.
        SettingsStore reloaded(file);
        EXPECT_FALSE(reloaded.HasKey("a"));
        EXPECT_EQ(reloaded.GetString("b"), "2");
    }

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    ASSERT_TRUE(store.Save());
    SettingsStore reloaded(file);
    EXPECT_FALSE(reloaded.HasKey("b"));
    EXPECT_FALSE(reloaded.HasKey("c"));
}

// Writes values at the edges of each type and awkward strings, then expects a second store to hold
// exactly the same, down to float bits and bytes.
TEST_F(SettingsTest, EveryValueSurvivesTheFile) {
    // The string with an embedded NUL gives its length, 6 + 1 + 5 = 12, because construction from
    // a plain literal would stop at the NUL.
    const std::vector<std::pair<std::string, Value>> entries = {
        {"zero", 0},
        {"int max", std::numeric_limits<int>::max()},
        {"int min", std::numeric_limits<int>::min()},
        {"negative", -42},
        {"tenth", 0.1f},
        {"third", 1.0f / 3.0f},
        {"negative zero", -0.0f},
        {"float max", std::numeric_limits<float>::max()},
        {"float lowest", std::numeric_limits<float>::lowest()},
        {"smallest normal", std::numeric_limits<float>::min()},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"empty string", std::string()},
        {"quotes", std::string(R"(say "hi" \n not a newline \\ {"json": 1})")},
        {"control characters", std::string("line\nbreak\ttab\r\x01\x1f")},
        {"embedded NUL", std::string("before\0after", 12)},
        {"unicode", std::string("żółw – 日本語 – 🦕")},
        {"", std::string("empty key")},
        {"ключ \"quoted\" 🦕", 7},
    };
    {
        SettingsStore store(file);
        for (const auto& [key, value] : entries) Set(store, key, value);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
    LogCapture log;
    SettingsStore reloaded(file);
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Describe(Held(reloaded, key)), Describe(value));
    }
    EXPECT_FALSE(reloaded.IsDirty());
    // Loading a well-formed file is silent and leaves the store clean, so opening it does not
    // cause a write.
    EXPECT_EQ(log.Text(), "");
}

// Checks the dirty flag after one action on a freshly saved store. It records that something
// changed, not whether memory differs from the file, which is why changing a value and changing it
// back still counts.
TEST_F(SettingsTest, OnlyRealChangesMakeTheStoreDirty) {
    struct Case {
        const char* name;
        std::function<void(SettingsStore&)> act;
        bool dirty;
    };
    const Case cases[] = {
        {"reading every way",
         [](SettingsStore& s) {
             s.GetInt("i");
             s.GetFloat("f");
             s.GetString("s");
             s.GetInt("missing");
             s.HasKey("i");
         },
         false},
        {"same int", [](SettingsStore& s) { s.SetInt("i", 1); }, false},
        {"same float", [](SettingsStore& s) { s.SetFloat("f", 0.0f); }, false},
        {"same string", [](SettingsStore& s) { s.SetString("s", "x"); }, false},
        {"deleting a missing key", [](SettingsStore& s) { s.DeleteKey("missing"); }, false},
        {"another int", [](SettingsStore& s) { s.SetInt("i", 2); }, true},
        {"zero to negative zero", [](SettingsStore& s) { s.SetFloat("f", -0.0f); }, true},
        {"another string", [](SettingsStore& s) { s.SetString("s", "y"); }, true},
        {"equal number, other type", [](SettingsStore& s) { s.SetFloat("i", 1.0f); }, true},
        {"new key", [](SettingsStore& s) { s.SetInt("new", 0); }, true},
        {"deleting a key", [](SettingsStore& s) { s.DeleteKey("s"); }, true},
        {"deleting all", [](SettingsStore& s) { s.DeleteAll(); }, true},
        {"change and change back",
         [](SettingsStore& s) {
             s.SetInt("i", 2);
             s.SetInt("i", 1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, so nothing from the case before is loaded.
        fs::remove(file);
        SettingsStore store(file);
        EXPECT_FALSE(store.IsDirty());
        store.SetInt("i", 1);
        store.SetFloat("f", 0.0f);
        store.SetString("s", "x");
        // Sets the clean baseline that the actions work against: i is int 1, f is 0.0 and s is
        // "x".
        ASSERT_TRUE(store.Save());

        c.act(store);

        EXPECT_EQ(store.IsDirty(), c.dirty);
        // Succeeds in every case, as saving a clean store counts as success.
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
}

TEST_F(SettingsTest, SaveWhenCleanDoesNotTouchTheDisk) {
    SettingsStore fresh(file);
    // A missing file is the normal first start: the store is clean and Save has nothing to write.
    EXPECT_TRUE(fresh.Save());
    EXPECT_FALSE(fs::exists(file));

    fresh.SetInt("i", 1);
    ASSERT_TRUE(fresh.Save());
    // With the file gone, a write by the next Save would show up as a new file.
    fs::remove(file);
    EXPECT_TRUE(fresh.Save());
    EXPECT_FALSE(fs::exists(file));
    // Temporary files would be listed here too, so the folder being empty means that none was
    // created.
    EXPECT_TRUE(FileTest::Listing(tmp.Path()).empty());
}

// A refused value must leave the old one in place, leave the store clean and log the reason.
TEST_F(SettingsTest, RefusesValuesTheFileCannotHold) {
    struct Case {
        const char* name;
        std::function<void(SettingsStore&)> act;
        const char* logged;
    };
    const char* utf8 = "not valid UTF-8";
    const char* finite = "not a finite number";
    // The strings break UTF-8 in different ways. The cut-off one, for example, starts with \xe6,
    // which announces three bytes, and only two are there.
    const Case cases[] = {
        {"NaN", [](SettingsStore& s) { s.SetFloat("f", std::numeric_limits<float>::quiet_NaN()); }, finite},
        {"infinity", [](SettingsStore& s) { s.SetFloat("f", std::numeric_limits<float>::infinity()); }, finite},
        {"minus infinity", [](SettingsStore& s) { s.SetFloat("f", -std::numeric_limits<float>::infinity()); }, finite},
        {"stray byte in value", [](SettingsStore& s) { s.SetString("s", "caf\xe9"); }, utf8},
        {"overlong NUL in value", [](SettingsStore& s) { s.SetString("s", "\xc0\x80"); }, utf8},
        {"surrogate in value", [](SettingsStore& s) { s.SetString("s", "\xed\xa0\x80"); }, utf8},
        {"beyond U+10FFFF in value", [](SettingsStore& s) { s.SetString("s", "\xf4\x90\x80\x80"); }, utf8},
        {"cut-off sequence in value", [](SettingsStore& s) { s.SetString("s", "\xe6\x97"); }, utf8},
        {"bad key for int", [](SettingsStore& s) { s.SetInt("\xff", 1); }, utf8},
        {"bad key for float", [](SettingsStore& s) { s.SetFloat("\xff", 1.0f); }, utf8},
        {"bad key for string", [](SettingsStore& s) { s.SetString("\xff", "v"); }, utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        SettingsStore store(file);
        store.SetFloat("f", 1.0f);
        store.SetString("s", "old");
        ASSERT_TRUE(store.Save());
        // Capturing starts after the setup, so the text can only come from the refused call and
        // the checks after it.
        LogCapture log;

        c.act(store);

        EXPECT_EQ(store.GetFloat("f"), 1.0f);
        EXPECT_EQ(store.GetString("s"), "old");
        // No setter may create the invalid key, whichever type it was called with.
        EXPECT_FALSE(store.HasKey("\xff"));
        EXPECT_FALSE(store.IsDirty());
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
}

// Runs each kind of damage through the full path: load with defaults or the surviving entries,
// copy the bytes aside, save, and load again without complaint.
TEST_F(SettingsTest, DamagedFileFallsBackKeepsACopyAndIsReplacedOnSave) {
    // Good entries sort before and after the bad one "b", so dropping either neighbour shows.
    const std::string good = R"("a": {"type": "int", "value": 7}, "z": {"type": "int", "value": 7})";
    // Wraps one entry and the good ones in an otherwise valid document, so that the entry alone
    // decides the outcome.
    auto withEntry = [&](const std::string& entry) {
        return R"({"format": 1, "values": {)" + good + ", " + entry + "}}";
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool keepsGood; // a bad entry is skipped; the good entries beside it survive
    };
    // Damage to the document as a whole loses everything, damage to one entry loses just that
    // entry. So 1e999, too large even for a double, rejects the file, while 1e39 fits a double but
    // not a float and costs only "b". The int limits are missed by one: 2147483648 and
    // -2147483649.
    const Case cases[] = {
        {"empty file", "", false},
        {"garbage", "\x01\x02 this is not JSON \xff", false},
        {"truncated", withEntry(R"("b": {"type": "string", "value": "cut o)"), false},
        {"array", R"([{"format": 1, "values": {}}])", false},
        {"bare string", R"("settings")", false},
        {"null", "null", false},
        {"invalid UTF-8 inside a string", withEntry("\"b\": {\"type\": \"string\", \"value\": \"\xc3\x28\"}"), false},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), false},
        {"no format", R"({"values": {)" + good + "}}", false},
        {"newer format", R"({"format": 2, "values": {)" + good + "}}", false},
        {"number beyond double", withEntry(R"("b": {"type": "float", "value": 1e999})"), false},
        {"values is an array", R"({"format": 1, "values": [1, 2]})", false},
        {"entry is not an object", withEntry(R"("b": 5)"), true},
        {"unknown type tag", withEntry(R"("b": {"type": "bool", "value": true})"), true},
        {"no value", withEntry(R"("b": {"type": "int"})"), true},
        {"string for int", withEntry(R"("b": {"type": "int", "value": "five"})"), true},
        {"fraction for int", withEntry(R"("b": {"type": "int", "value": 1.5})"), true},
        {"int above range", withEntry(R"("b": {"type": "int", "value": 2147483648})"), true},
        {"huge integer for int", withEntry(R"("b": {"type": "int", "value": 99999999999999999999999})"), true},
        {"int below range", withEntry(R"("b": {"type": "int", "value": -2147483649})"), true},
        {"float beyond range", withEntry(R"("b": {"type": "float", "value": 1e39})"), true},
        {"null for float", withEntry(R"("b": {"type": "float", "value": null})"), true},
        {"number for string", withEntry(R"("b": {"type": "string", "value": 3})"), true},
        {"deeply nested value", withEntry("\"b\": " + std::string(100000, '[') + std::string(100000, ']')), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy made by the previous case, so that the one compared below must come
        // from this load.
        fs::remove(badCopy);
        WriteRaw(file, c.bytes);
        {
            LogCapture log;
            SettingsStore store(file);

            EXPECT_FALSE(store.HasKey("b"));
            // The stored value is 7 and the default -7, so a lost entry cannot pass for a
            // surviving one.
            EXPECT_EQ(store.GetInt("a", kIntDefault), c.keepsGood ? 7 : kIntDefault);
            EXPECT_EQ(store.GetInt("z", kIntDefault), c.keepsGood ? 7 : kIntDefault);
            // One line per damaged file, whatever the damage, naming the path and saying what
            // happens next.
            EXPECT_EQ(FileTest::CountOf(log.Text(), "\n"), 1u) << log.Text();
            EXPECT_TRUE(log.Contains(file.string())) << log.Text();
            EXPECT_TRUE(log.Contains("using defaults")) << log.Text();
            // The copy holds the original bytes, not a cleaned-up rendering, so nothing the user
            // had is lost.
            EXPECT_EQ(ReadRaw(badCopy), c.bytes);
            // Dirty straight after loading, so that the next save replaces the damaged file even
            // if no setting changes.
            EXPECT_TRUE(store.IsDirty());
            store.SetString("after", "damage");
            ASSERT_TRUE(store.Save());
        }
        LogCapture log;
        SettingsStore reloaded(file);
        // The saved file must be well formed again, so the second load has nothing to report.
        EXPECT_EQ(log.Text(), "");
        EXPECT_EQ(reloaded.GetString("after"), "damage");
        EXPECT_EQ(reloaded.GetInt("a", kIntDefault), c.keepsGood ? 7 : kIntDefault);
        EXPECT_EQ(reloaded.GetInt("z", kIntDefault), c.keepsGood ? 7 : kIntDefault);
        // Neither the save nor the second load may touch the copy.
        EXPECT_EQ(ReadRaw(badCopy), c.bytes);
    }
}

// The copy is a precondition for replacing a damaged file: as long as it cannot be made, Save has
// to fail and leave the original alone.
TEST_F(SettingsTest, DamagedFileIsNotOverwrittenBeforeItsCopyExists) {
    const std::string damaged = "{ damaged";
    WriteRaw(file, damaged);
    // A non-empty folder where the copy should go makes the copy fail.
    fs::create_directory(badCopy);
    WriteRaw(badCopy / "blocker", "");
    LogCapture log;
    SettingsStore store(file);
    EXPECT_TRUE(log.Contains("could not copy")) << log.Text();

    store.SetInt("i", 1);
    // Writing now would destroy the only version of the damaged bytes.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadRaw(file), damaged);

    fs::remove_all(badCopy);
    // Save tries the copy again before it writes, so clearing the obstacle is enough and the store
    // need not be reopened.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(ReadRaw(badCopy), damaged);
    EXPECT_EQ(SettingsStore(file).GetInt("i"), 1);
}

TEST_F(SettingsTest, UnreadableFileGivesDefaultsAndIsNotReplaced) {
    // A folder in the file's place stands in for any file that exists but cannot be read.
    fs::create_directory(file);
    WriteRaw(file / "inside", "keep");
    LogCapture log;
    SettingsStore store(file);
    EXPECT_TRUE(log.Contains("cannot be read; using defaults")) << log.Text();
    // Unlike a damaged file, an unreadable one does not mark the store dirty: its content is
    // unknown and may be fine, so there is no reason to replace it.
    EXPECT_FALSE(store.IsDirty());

    store.SetInt("i", 1);
    EXPECT_FALSE(store.Save());
    // The change stays pending, so a later save can still write it.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(ReadRaw(file / "inside"), "keep");
}

TEST_F(SettingsTest, SpecialFilesAreRefusedAtOnceAndLeftInPlace) {
    // Opening a FIFO for reading would wait for a writer for ever; it must be refused instead.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    LogCapture log;
    SettingsStore store(file);
    // Getting here at all shows that the constructor did not block on the FIFO.
    EXPECT_TRUE(log.Contains("not a regular file")) << log.Text();
    store.SetInt("i", 1);
    EXPECT_FALSE(store.Save());
    // A save that renamed a finished file over the path would have turned the FIFO into a regular
    // file.
    EXPECT_TRUE(fs::is_fifo(file));
}

// Settings changed while the file was unreadable are laid over what the file holds once it can be
// read again, so neither side is lost.
TEST_F(SettingsTest, AFileReadableAgainIsMergedNotOverwritten) {
    {
        SettingsStore earlier(file);
        earlier.SetString("name", "kept");
        earlier.SetInt("shared", 1);
        ASSERT_TRUE(earlier.Save());
    }
    // Kept so that the same file can be put back after the store has failed to read it.
    const std::string bytes = ReadRaw(file);
    fs::remove(file);
    fs::create_directory(file); // unreadable while the store loads
    SettingsStore store(file);
    // Overlaps with the file, where "shared" is 1, while "fresh" exists only in memory.
    store.SetInt("shared", 2);
    store.SetInt("fresh", 3);
    EXPECT_FALSE(store.Save());

    fs::remove(file);
    WriteRaw(file, bytes);
    LogCapture log;
    // Reads the file again before writing. "name" comes from the file, "fresh" from memory, and
    // for "shared" the newer 2 in memory wins over 1.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(log.Contains("can be read again")) << log.Text();
    SettingsStore reread(file);
    EXPECT_EQ(reread.GetString("name"), "kept");
    EXPECT_EQ(reread.GetInt("shared"), 2);
    EXPECT_EQ(reread.GetInt("fresh"), 3);
}

TEST_F(SettingsTest, AnUnreadableFileThatIsGoneIsWrittenAtTheNextSave) {
    fs::create_directory(file);
    SettingsStore store(file);
    store.SetInt("i", 1);
    EXPECT_FALSE(store.Save());
    fs::remove(file);
    // With nothing at the path there is nothing to protect or merge, so the store simply writes
    // its own values.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(file).GetInt("i"), 1);
}

TEST_F(SettingsTest, DiskFullKeepsTheOldFileAndALaterSaveWritesIt) {
    SettingsStore store(file);
    store.SetString("name", "old");
    ASSERT_TRUE(store.Save());
    const std::string oldBytes = ReadRaw(file);
    // 64 << 10 is 65536 bytes, far above the limit of 4096 set below, so the write must break off
    // partway.
    const std::string big(64 << 10, 'x');

    // The size limit applies to a whole process, so it is set in a child. Only the returned text
    // comes back: the store changed there is the child's copy, which is why the results are packed
    // into a string.
    std::string report = FileTest::RunInChild([&] {
        LogCapture log;
        FileTest::LimitFileSize(4096);
        store.SetString("name", big);
        // A bool becomes "0" or "1" here, which is how the expected report below is to be read.
        std::string r = "first save " + std::to_string(store.Save());
        r += ", dirty " + std::to_string(store.IsDirty());
        r += ", old file intact " + std::to_string(ReadRaw(file) == oldBytes);
        r += ", logged " + std::to_string(log.Contains(file.string()) && log.Contains("retrying"));
        FileTest::LiftFileSizeLimit();
        // No setter is called in between: the value that failed to save must still be pending.
        r += ", retry " + std::to_string(store.Save());
        r += ", dirty " + std::to_string(store.IsDirty());
        return r;
    });

    EXPECT_EQ(report, "first save 0, dirty 1, old file intact 1, logged 1, retry 1, dirty 0");
    // The child's second save reached the real file, so the parent can check it with a new store.
    EXPECT_EQ(SettingsStore(file).GetString("name"), big);
    // The broken-off first attempt must not leave its temporary file behind.
    EXPECT_EQ(FileTest::Listing(tmp.Path()), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsTest, FailingSavesLogOnceAndRecover) {
    const fs::path folder = tmp / "data";
    fs::create_directory(folder);
    SettingsStore store(folder / "settings.json");
    store.SetInt("i", 1);
    ASSERT_TRUE(store.Save());

    // The folder replaced by a regular file: every write fails.
    fs::remove_all(folder);
    // A regular file in the folder's place makes it impossible to create anything under that path.
    WriteRaw(folder, "not a folder");
    store.SetInt("i", 2);
    LogCapture log;
    // Stands for a caller that tries again each frame: each attempt must fail and keep the change,
    // but only the first may log.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.IsDirty());
    }
    EXPECT_EQ(FileTest::CountOf(log.Text(), "Settings not saved"), 1u) << log.Text();
    EXPECT_TRUE(log.Contains((folder / "settings.json").string())) << log.Text();
    EXPECT_EQ(ReadRaw(folder), "not a folder");

    fs::remove(folder);
    fs::create_directory(folder);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
    // The first success after failures is logged too, so the log shows that the problem has ended.
    EXPECT_TRUE(log.Contains("after earlier failures")) << log.Text();
    EXPECT_EQ(SettingsStore(folder / "settings.json").GetInt("i"), 2);
}

// Only the settings file itself is loaded; temporaries beside it are neither adopted nor reported,
// even when they are complete.
TEST_F(SettingsTest, LeftoverTemporariesAreIgnored) {
    {
        SettingsStore store(file);
        store.SetInt("i", 1);
        ASSERT_TRUE(store.Save());
    }
    // What a process killed between writing and renaming leaves: a complete newer file and a
    // half-written one.
    {
        SettingsStore other(tmp / "other.json");
        other.SetInt("i", 2);
        ASSERT_TRUE(other.Save());
    }
    // This leftover is complete and says 2, so picking it up would show as 2 in place of 1 below.
    fs::rename(tmp / "other.json", tmp / "settings.json.tmp.12345.0");
    WriteRaw(tmp / "settings.json.tmp.12346.3", R"({"format": 1, "val)");

    LogCapture log;
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("i"), 1);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(log.Text(), "");
}

TEST_F(SettingsTest, KillDuringSaveLeavesTheOldOrNewSettings) {
    // Two blobs that differ in letter and length, 65536 and 81920 bytes, so a mixed or shortened
    // file equals neither.
    const std::string versions[2] = {std::string(64 << 10, 'a'), std::string(80 << 10, 'b')};
    {
        SettingsStore store(file);
        store.SetString("blob", versions[0]);
        store.SetInt("round", -1);
        ASSERT_TRUE(store.Save());
    }
    // The fixed seed repeats the same series of delays in each run.
    std::mt19937 rng(4242);
    std::uniform_int_distribution<unsigned> delay(0, 5000);
    for (int round = 0; round < 50; ++round) {
        SettingsStore writer(file); // used only by the child, which gets a copy
        FileTest::KillWhileRewriting(
            [&](unsigned i) {
                // Alternating the blobs keeps the store changing, as setting the same string again
                // would leave it clean and Save would write nothing.
                writer.SetString("blob", versions[i % 2]);
                writer.Save();
            },
            delay(rng));

        LogCapture log;
        SettingsStore loaded(file);
        const std::string blob = loaded.GetString("blob");
        // Either version is right, since the kill can fall before or after the new file takes the
        // old one's place.
        ASSERT_TRUE(blob == versions[0] || blob == versions[1]) << "round " << round << ": " << blob.size() << " bytes";
        ASSERT_EQ(log.Text(), "") << "round " << round;
        // A bad copy would mean that the load had judged the file damaged.
        ASSERT_FALSE(fs::exists(badCopy));
        // A killed child can leave its temporary file behind; clearing it keeps the rounds
        // independent.
        FileTest::RemoveTemporaries(file);
    }
}

class SettingsFacadeTest : public SettingsTest {
protected:
    // The binding is static and would otherwise carry over from one test to the next.
    void TearDown() override { Settings::Bind(nullptr); }
};

TEST_F(SettingsFacadeTest, ForwardsToTheBoundStore) {
    SettingsStore store(file);
    Settings::Bind(&store);
    EXPECT_EQ(Settings::Bound(), &store);

    Settings::SetInt("i", 3);
    Settings::SetFloat("f", 0.5f);
    Settings::SetString("s", "text");
    Settings::SetInt("gone", 1);
    Settings::DeleteKey("gone");
    // Read from the store itself, so this shows that the facade keeps no values of its own.
    EXPECT_EQ(store.GetInt("i"), 3);
    EXPECT_EQ(Settings::GetInt("i", 9), 3);
    EXPECT_EQ(Settings::GetFloat("f", 9.0f), 0.5f);
    EXPECT_EQ(Settings::GetString("s", "def"), "text");
    // The type rule holds through the facade as well: an int is not turned into text.
    EXPECT_EQ(Settings::GetString("i", "def"), "def");
    EXPECT_FALSE(Settings::HasKey("gone"));
    EXPECT_TRUE(Settings::IsDirty());
    EXPECT_TRUE(Settings::Save());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(SettingsStore(file).GetInt("i"), 3);

    // Clears memory only; the file still holds what was saved above.
    Settings::DeleteAll();
    EXPECT_FALSE(store.HasKey("i"));
    // Reads the file again and so drops the unsaved deletion, which brings i back as 3.
    Settings::Load();
    EXPECT_EQ(store.GetInt("i"), 3);
}

TEST_F(SettingsFacadeTest, UnboundCallsReturnDefaultsAndLogOncePerUnbinding) {
    // Goes through the facade with no store bound. Setters have no effect, so i reads as the
    // default 4 and not the 5 just set, and Save reports failure.
    auto useUnbound = [] {
        Settings::SetInt("i", 5);
        EXPECT_EQ(Settings::GetInt("i", 4), 4);
        EXPECT_EQ(Settings::GetFloat("f", 0.25f), 0.25f);
        EXPECT_EQ(Settings::GetString("s", "def"), "def");
        EXPECT_FALSE(Settings::HasKey("i"));
        EXPECT_FALSE(Settings::IsDirty());
        EXPECT_FALSE(Settings::Save());
        Settings::Load();
        Settings::DeleteAll();
    };
    const char* warning = "no settings store is bound";
    SettingsStore store(file);
    store.SetInt("i", 1);
    {
        LogCapture log;
        // Unbinding re-arms the warning, even if nothing was bound before, so the count below
        // starts afresh.
        Settings::Bind(nullptr);
        useUnbound();
        EXPECT_EQ(FileTest::CountOf(log.Text(), warning), 1u) << log.Text();
    }
    {
        LogCapture log;
        Settings::Bind(&store);
        EXPECT_EQ(Settings::GetInt("i"), 1);
        // A second unbinding allows exactly one more warning.
        Settings::Bind(nullptr);
        useUnbound();
        EXPECT_EQ(FileTest::CountOf(log.Text(), warning), 1u) << log.Text();
    }
    // Still 1: neither the SetInt nor the DeleteAll made while unbound reached the store that had
    // been bound earlier.
    EXPECT_EQ(store.GetInt("i"), 1);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SettingsFacadeTest, DestroyingTheBoundStoreUnbindsIt) {
    // Declared outside the inner scopes so that it outlives both the store destroyed first and the
    // unrelated one.
    SettingsStore kept(tmp / "kept.json");
    {
        SettingsStore store(file);
        Settings::Bind(&store);
    }
    // The store clears the binding as it is destroyed; otherwise the facade would go on using a
    // dead object.
    EXPECT_EQ(Settings::Bound(), nullptr);

    Settings::Bind(&kept);
    { SettingsStore unrelated(file); }
    // A store may clear the binding only if it is the bound one, so destroying another leaves it
    // alone.
    EXPECT_EQ(Settings::Bound(), &kept);
}

} // namespace
} // namespace Engine
