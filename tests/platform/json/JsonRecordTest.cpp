/*
 * Checks that C++ records can be written as JSON and read back through a table of named member
 * pointers. ToJson walks the table in its declared order, and FromJson uses the same table to fill
 * a target, reporting failure as a path with a reason. The record types at the top cover the
 * supported field kinds, and SampleProfile with kSampleText forms the matched pair that many tests
 * start from. Two rules run through the reading tests: keys that are missing leave current values
 * alone, and a failed read changes nothing in the target.
 */
#include "platform/json/JsonRecord.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Enums travel as their number, and the underlying type sets the accepted range: 40000 is refused
// for this one because int16_t ends at 32767. The range is that of the type, not the list of
// enumerators.
enum class Rarity : std::int16_t { Common = 0, Rare = 2, Legendary = 7 };

// Small record used alone, in vectors, in maps and inside an optional. Its member defaults matter
// to the reading tests, as they are what a new vector element holds for keys that the text leaves
// out.
struct UserSkin {
    int id = 0;
    double progress = 0;
    std::optional<std::string> note;

    bool operator==(const UserSkin&) const = default;

    // Each entry ties a key to a member pointer, so one table serves both directions. The order of
    // entries is the order of keys in the output.
    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("id", &UserSkin::id),
                               Engine::JsonField("progress", &UserSkin::progress),
                               Engine::JsonField("note", &UserSkin::note));
    }
};

// Keys deliberately out of alphabetical order.
struct Profile {
    std::string name = "player";
    // Must be handled as an integer throughout: a detour through double would lose the low digits
    // above 2^53.
    std::int64_t coins = 0;
    bool premium = false;
    float volume = 1.0f;
    Rarity rarity = Rarity::Common;
    std::vector<UserSkin> skins;
    std::map<std::string, int> counters;
    // JSON keys are strings, so integer keys are written as text and parsed back, which gives them
    // errors of their own when the text is not an integer or does not fit.
    std::map<int, std::string> levelNames;
    std::optional<UserSkin> equipped;
    // std::vector<bool> hands out proxy objects instead of bool references, so this field also
    // exercises that special case.
    std::vector<std::vector<bool>> unlocked;

    bool operator==(const Profile&) const = default;

    static constexpr auto JsonFields() {
        using Engine::JsonField;
        // Adding, removing or moving an entry changes the output, so kSampleText, the
        // default-record text and the name list in the ForEachJsonField test have to change with
        // it.
        return std::make_tuple(JsonField("name", &Profile::name), JsonField("coins", &Profile::coins),
                               JsonField("premium", &Profile::premium), JsonField("volume", &Profile::volume),
                               JsonField("rarity", &Profile::rarity), JsonField("skins", &Profile::skins),
                               JsonField("counters", &Profile::counters), JsonField("levelNames", &Profile::levelNames),
                               JsonField("equipped", &Profile::equipped), JsonField("unlocked", &Profile::unlocked));
    }
};

// Stands in for a type from a library we cannot edit: its table lives in a trait.
struct Vec2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vec2&) const = default;
};

// Integer fields of several widths and both signs, set to the ends of their ranges by the tests.
// The 8-bit types are character types in C++, yet they must be written as numbers.
struct Limits {
    std::int8_t tiny = 0;
    std::uint8_t byte = 0;
    std::int32_t small = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    std::optional<int> maybe;
    std::map<std::int64_t, Vec2> points;

    bool operator==(const Limits&) const = default;

    static constexpr auto JsonFields() {
        using Engine::JsonField;
        return std::make_tuple(JsonField("tiny", &Limits::tiny), JsonField("byte", &Limits::byte),
                               JsonField("small", &Limits::small), JsonField("big", &Limits::big),
                               JsonField("huge", &Limits::huge), JsonField("maybe", &Limits::maybe),
                               JsonField("points", &Limits::points));
    }
};

// A record that contains itself through a vector. The type puts no bound on the nesting, so the
// text alone decides how deep a read would go.
struct Node {
    int value = 0;
    std::vector<Node> children;

    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("value", &Node::value),
                               Engine::JsonField("children", &Node::children));
    }
};

// A table may name members inherited from a base.
struct NamedBase {
    std::string label;
};
struct Derived : NamedBase {
    int level = 1;
    // A pointer to the inherited member has the type of a NamedBase member, not a Derived one, so
    // the table must accept fields whose class is a base of the record.
    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("label", &NamedBase::label),
                               Engine::JsonField("level", &Derived::level));
    }
};

} // namespace

// A specialization of an Engine template cannot be placed inside the unnamed namespace, which is
// why that namespace closes above and opens again below. It also has to come before the first use
// that would instantiate the template for Vec2.
template <>
struct Engine::JsonRecordFields<Vec2> {
    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("x", &Vec2::x), Engine::JsonField("y", &Vec2::y));
    }
};

namespace {

using Engine::FromJson;
using Engine::ToJson;

// Values are picked to hit the awkward spots: quotes, a backslash and multi-byte text, a float
// that is not exact in binary, an empty string next to a missing one, and an empty inner vector.
Profile SampleProfile() {
    Profile p;
    p.name = "Zoë \"Z\" \\ 日本";
    p.coins = 9007199254740993; // not representable as a double
    p.premium = true;
    p.volume = 0.1f;
    p.rarity = Rarity::Legendary;
    p.skins = {{1, 0.5, std::nullopt}, {2, 1.0 / 3.0, "gold"}, {3, 1e15, ""}};
    // Listed with runs first, but std::map sorts its keys, so the expected text has deaths first.
    p.counters = {{"runs", 12}, {"deaths", -3}};
    p.levelNames = {{10, "ten"}, {-1, "tutorial"}, {2, "two"}};
    p.equipped = UserSkin{2, 2.0, "worn"};
    p.unlocked = {{true, false}, {}};
    return p;
}

// The exact bytes expected for SampleProfile, so the two must be changed together. The truncation
// and corruption tests also take it as their valid starting text. Note 1E+15 and 2.0 for whole
// doubles, and null for an optional without a value.
constexpr const char* kSampleText =
    R"({"name":"Zoë \"Z\" \\ 日本","coins":9007199254740993,"premium":true,"volume":0.1,"rarity":7,)"
    R"("skins":[{"id":1,"progress":0.5,"note":null},{"id":2,"progress":0.3333333333333333,"note":"gold"},)"
    R"({"id":3,"progress":1E+15,"note":""}],"counters":{"deaths":-3,"runs":12},)"
    R"("levelNames":{"-1":"tutorial","2":"two","10":"ten"},"equipped":{"id":2,"progress":2.0,"note":"worn"},)"
    R"("unlocked":[[true,false],[]]})";

// Nothing is left out for being empty or default: an optional without a value is written as null,
// and empty containers as [] or {}.
TEST(JsonRecordWriteTest, DefaultRecordIsCompactInDeclaredOrder) {
    EXPECT_EQ(ToJson(Profile{}), R"({"name":"player","coins":0,"premium":false,"volume":1.0,"rarity":0,"skins":[],)"
                                 R"("counters":{},"levelNames":{},"equipped":null,"unlocked":[]})");
}

TEST(JsonRecordWriteTest, PopulatedRecordMatchesTheExpectedBytes) {
    // Integer map keys follow numeric order (-1, 2, 10), not text order.
    EXPECT_EQ(ToJson(SampleProfile()), kSampleText);
}

TEST(JsonRecordWriteTest, IntegerLimitsAndTraitRecordsAreWrittenExactly) {
    Limits limits;
    limits.tiny = -128;
    limits.byte = 255;
    limits.small = std::numeric_limits<std::int32_t>::min();
    limits.big = std::numeric_limits<std::int64_t>::min();
    limits.huge = std::numeric_limits<std::uint64_t>::max();
    // An optional that holds zero must be written as 0, not as null.
    limits.maybe = 0;
    limits.points = {{-5, {1.5f, -2.0f}}};
    const std::string text = ToJson(limits);
    EXPECT_EQ(text, R"({"tiny":-128,"byte":255,"small":-2147483648,"big":-9223372036854775808,)"
                    R"("huge":18446744073709551615,"maybe":0,"points":{"-5":{"x":1.5,"y":-2.0}}})");

    Limits back;
    // The message after << is evaluated only when the assertion fails, so the second FromJson call
    // does not run on success.
    ASSERT_TRUE(FromJson(text, back)) << FromJson(text, back).error;
    EXPECT_EQ(back, limits);
}

TEST(JsonRecordWriteTest, StringsAreEscapedAndKeptValidUtf8) {
    struct Case {
        const char* label;
        std::string value;
        const char* json;
        // False where invalid UTF-8 was replaced on writing, since the original bytes cannot be
        // recovered from the text.
        bool readsBackEqual;
    };
    // In these rows each invalid byte gives one replacement character: two for the truncated
    // sequence, three for the surrogate half. The stray-byte literals are split because a b
    // straight after a hex escape would be read as another hex digit. The embedded nul needs an
    // explicit length, or the string would end after the a.
    const Case cases[] = {
        {"quote and backslash", "a\"b\\c", R"("a\"b\\c")", true},
        {"slash stays", "a/b", R"("a/b")", true},
        {"control characters", "\n\t\r\b\f\x01\x1f", R"("\n\t\r\b\f\u0001\u001f")", true},
        {"embedded nul", std::string("a\0b", 3), R"("a\u0000b")", true},
        {"delete is not a control", "\x7f", "\"\x7f\"", true},
        {"multi-byte passes through", "é日😀", "\"é日😀\"", true},
        {"stray byte",
         "a\xff"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\"",
         false},
        {"truncated sequence", "\xe6\x97", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
        {"overlong slash", "\xc0\xaf", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
        {"surrogate half", "\xed\xa0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const UserSkin skin{0, 0, c.value};
        const std::string text = ToJson(skin);
        EXPECT_EQ(text, std::string(R"({"id":0,"progress":0.0,"note":)") + c.json + "}");
        // Whatever went in, the output must parse.
        UserSkin back;
        ASSERT_TRUE(FromJson(text, back)) << FromJson(text, back).error;
        if (c.readsBackEqual) {
            EXPECT_EQ(back.note, c.value);
        }
    }
}

TEST(JsonRecordWriteTest, ForEachJsonFieldListsAndEditsFieldsInOrder) {
    Profile profile;
    std::vector<std::string> names;
    // Passing a const record makes the visitor receive const references; the call on v below
    // receives mutable ones and edits the fields in place.
    Engine::ForEachJsonField(std::as_const(profile),
                             [&](std::string_view name, const auto&) { names.emplace_back(name); });
    EXPECT_EQ(names, (std::vector<std::string>{"name", "coins", "premium", "volume", "rarity", "skins", "counters",
                                               "levelNames", "equipped", "unlocked"}));

    Vec2 v{1.0f, 2.0f};
    // The float& parameter fits because both fields of Vec2 are floats; a record of mixed types
    // needs a generic visitor like the one above. Here x becomes 5 and y goes from 2 to -2.
    Engine::ForEachJsonField(v, [](std::string_view name, float& value) { value = name == "x" ? 5.0f : -value; });
    EXPECT_EQ(v, (Vec2{5.0f, -2.0f}));

    Derived derived;
    derived.label = "base";
    EXPECT_EQ(ToJson(derived), R"({"label":"base","level":1})");
}

TEST(JsonRecordRoundTripTest, WriteReadWriteGivesTheSameBytes) {
    Profile emptyOptional = SampleProfile();
    emptyOptional.equipped.reset();
    emptyOptional.skins.clear();
    for (const Profile& original : {SampleProfile(), emptyOptional, Profile{}}) {
        const std::string text = ToJson(original);
        SCOPED_TRACE(text);
        Profile back;
        // Starts with a leftover value so that a null in the text has to clear it. With an empty
        // target, a reader that skipped null would still pass.
        back.equipped = UserSkin{9, 9, "stale"};
        const Engine::JsonResult result = FromJson(text, back);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(back, original);
        EXPECT_EQ(ToJson(back), text);
    }
}

TEST(JsonRecordRoundTripTest, TopLevelContainersAndTraitRecords) {
    // A container can be the root of a document; it needs no enclosing record.
    const std::vector<Vec2> path{{0.1f, 16777216.0f}, {-0.0f, 1e-7f}};
    const std::string text = ToJson(path);
    EXPECT_EQ(text, R"([{"x":0.1,"y":16777216.0},{"x":-0.0,"y":1E-07}])");
    std::vector<Vec2> back;
    ASSERT_TRUE(FromJson(text, back));
    EXPECT_EQ(back, path);
    // The comparison above treats -0.0 and 0.0 as equal, so the sign is checked separately.
    EXPECT_TRUE(std::signbit(back[1].x));

    std::map<int, std::vector<UserSkin>> byLevel{{3, {{1, 0.25, "a"}}}, {1, {}}};
    std::map<int, std::vector<UserSkin>> levelsBack;
    ASSERT_TRUE(FromJson(ToJson(byLevel), levelsBack));
    EXPECT_EQ(levelsBack, byLevel);
}

TEST(JsonRecordRoundTripTest, EmbeddedInABiggerDocument) {
    // The ordered variant keeps insertion order; plain nlohmann::json would sort the keys and put
    // profile before version.
    nlohmann::ordered_json reply;
    reply["version"] = 3;
    reply["profile"] = Engine::ToJsonValue(SampleProfile());
    EXPECT_EQ(Engine::WriteJson(reply), std::string(R"({"version":3,"profile":)") + kSampleText + "}");

    Profile back;
    ASSERT_TRUE(FromJson(reply["profile"], back));
    EXPECT_EQ(back, SampleProfile());

    // Errors are relative to the value handed in.
    reply["profile"]["skins"][1]["id"] = "two";
    // The reported path starts at skins, without /profile, and counts elements from zero, so index
    // 1 is the second skin.
    const Engine::JsonResult result = FromJson(reply["profile"], back);
    EXPECT_EQ(result.error, "/skins/1/id: expected an integer, got string");
}

TEST(JsonRecordReadTest, UnknownKeysAreIgnoredAndMissingKeysKeepCurrentValues) {
    struct Case {
        const char* label;
        const char* json;
        Profile expected;
    };
    // A filled-in starting record makes kept values differ from defaults, so a reader that reset
    // the target first would be noticed.
    Profile start = SampleProfile();

    Profile renamed = start;
    renamed.name = "x";
    Profile coinsOnly = start;
    coinsOnly.coins = 5;
    // Elements of a vector start from defaults, not from the old elements.
    Profile freshSkins = start;
    // The old first skin had progress 0.5; the new one must show 0, its default.
    freshSkins.skins = {UserSkin{7, 0, std::nullopt}};
    // An engaged optional record is read into, like a plain nested record.
    Profile mergedEquip = start;
    // Only the id changes: progress stays 2.0 and the note stays "worn".
    mergedEquip.equipped->id = 4;
    Profile unequipped = start;
    unequipped.equipped.reset();
    // Maps are replaced whole.
    Profile newCounters = start;
    newCounters.counters = {{"wins", 1}};

    // Keys are case-sensitive, so NAME counts as unknown; if it matched name, its value 5 would be
    // a type error. A leading byte-order mark and surrounding spaces are skipped.
    const Case cases[] = {
        {"empty object", "{}", start},
        {"byte-order mark", "\xEF\xBB\xBF {} ", start},
        {"unknown keys of every shape", R"({"future":{"deep":[1,{"x":null}]},"zz":"?","name":"x","NAME":5})", renamed},
        {"duplicate key, last wins", R"({"name":"first","name":"x"})", renamed},
        {"single key", R"({"coins":5})", coinsOnly},
        {"vector elements start fresh", R"({"skins":[{"id":7}]})", freshSkins},
        {"optional record merges", R"({"equipped":{"id":4}})", mergedEquip},
        {"null clears an optional", R"({"equipped":null})", unequipped},
        {"map replaced", R"({"counters":{"wins":1}})", newCounters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Profile target = start;
        const Engine::JsonResult result = FromJson(c.json, target);
        ASSERT_TRUE(result) << result.error;
        EXPECT_TRUE(result.error.empty());
        EXPECT_EQ(target, c.expected);
    }
}

TEST(JsonRecordReadTest, NullAndAbsentStringsMapToNullopt) {
    UserSkin skin{1, 0, "old"};
    // The id is absent from this text and keeps its value 1, while the explicit null clears the
    // note.
    ASSERT_TRUE(FromJson(R"({"note":null})", skin));
    EXPECT_EQ(skin.note, std::nullopt);
    EXPECT_EQ(ToJson(skin), R"({"id":1,"progress":0.0,"note":null})");

    // An empty string is a value of its own and must not collapse into nullopt.
    ASSERT_TRUE(FromJson(R"({"note":""})", skin));
    EXPECT_EQ(skin.note, std::optional<std::string>(""));
}

TEST(JsonRecordReadTest, NumbersAcceptedByNumericFields) {
    struct Case {
        const char* json;
        std::int64_t coins;
    };
    // An integer field accepts a number written with a fraction or exponent as long as its value
    // is whole, so 1e2 reads as 100. The two int64 limits must arrive exactly, without passing
    // through a double.
    const Case integral[] = {
        {R"({"coins":3.0})", 3},
        {R"({"coins":1e2})", 100},
        {R"({"coins":-0.0})", 0},
        {R"({"coins":-9223372036854775808})", std::numeric_limits<std::int64_t>::min()},
        {R"({"coins":9223372036854775807})", std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : integral) {
        SCOPED_TRACE(c.json);
        Profile p;
        const Engine::JsonResult result = FromJson(c.json, p);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(p.coins, c.coins);
    }

    UserSkin skin;
    ASSERT_TRUE(FromJson(R"({"progress":7})", skin));
    EXPECT_EQ(skin.progress, 7.0);
    // The largest uint64 has no exact double, so the field receives the nearest one, 2^64; for a
    // double field this rounding is not an error.
    ASSERT_TRUE(FromJson(R"({"progress":18446744073709551615})", skin));
    EXPECT_EQ(skin.progress, 18446744073709551615.0);

    // A float field gets the float nearest the text, not a double-rounded neighbour.
    Vec2 v;
    // 1e-50 is below the smallest float and becomes zero instead of failing, whereas a number
    // above the float range is refused.
    ASSERT_TRUE(FromJson(R"({"x":7.038531E-26,"y":1e-50})", v));
    EXPECT_EQ(Engine::FormatJsonDouble(v.x), "7.038531E-26");
    EXPECT_EQ(v.y, 0.0f);
}

TEST(JsonRecordReadTest, NonFiniteNumbersTravelAsStrings) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* json;
    };
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), R"({"id":0,"progress":"NaN","note":null})"},
        {inf, R"({"id":0,"progress":"Infinity","note":null})"},
        {-inf, R"({"id":0,"progress":"-Infinity","note":null})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ToJson(UserSkin{0, c.value, std::nullopt}), c.json);
        UserSkin back;
        ASSERT_TRUE(FromJson(c.json, back));
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(back.progress));
        } else {
            EXPECT_EQ(back.progress, c.value);
        }

        // The same value is tried in a float field. Texts are compared rather than records because
        // a record holding NaN is not equal to itself.
        Vec2 v{static_cast<float>(c.value), 1.0f};
        const std::string text = ToJson(v);
        Vec2 vBack;
        ASSERT_TRUE(FromJson(text, vBack)) << text;
        EXPECT_EQ(ToJson(vBack), text);
    }

    // Only float fields read the names; a string field keeps the text.
    UserSkin skin;
    ASSERT_TRUE(FromJson(R"({"note":"NaN"})", skin));
    EXPECT_EQ(skin.note, "NaN");
}

TEST(JsonRecordReadTest, EachErrorNamesItsPathAndLeavesTheTargetUntouched) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Paths follow JSON Pointer: keys and zero-based indexes joined by slashes, with / inside a
    // key written as ~1 and ~ as ~0, so a/b~c shows as a~1b~0c. The root itself is shown as a lone
    // slash. A wrong type is reported by its JSON type name; a number of the right kind but out of
    // range is reported by value in the writer's notation, so 3e9 appears as 3000000000.0. Null is
    // refused by fields that are not optional.
    const Case cases[] = {
        {R"([])", "/: expected an object, got array"},
        {R"("profile")", "/: expected an object, got string"},
        {R"({"name":null})", "/name: expected a string, got null"},
        {R"({"name":5})", "/name: expected a string, got number"},
        {R"({"premium":1})", "/premium: expected a boolean, got number"},
        {R"({"coins":"5"})", "/coins: expected an integer, got string"},
        {R"({"coins":null})", "/coins: expected an integer, got null"},
        {R"({"coins":1.5})", "/coins: expected an integer, got 1.5"},
        {R"({"coins":9223372036854775808})",
         "/coins: expected an integer in [-9223372036854775808, 9223372036854775807], got 9223372036854775808"},
        {R"({"coins":1e19})", "/coins: expected an integer in [-9223372036854775808, 9223372036854775807], got 1E+19"},
        {R"({"rarity":"Rare"})", "/rarity: expected an integer, got string"},
        {R"({"rarity":40000})", "/rarity: expected an integer in [-32768, 32767], got 40000"},
        {R"({"volume":true})", "/volume: expected a number, got boolean"},
        {R"({"volume":"nan"})", "/volume: expected a number, got string"},
        {R"({"volume":1e39})", "/volume: expected a number in float range, got 1E+39"},
        {R"({"skins":{}})", "/skins: expected an array, got object"},
        {R"({"skins":[null]})", "/skins/0: expected an object, got null"},
        {R"({"skins":[{"id":1},{"id":2},{"progress":"half"}]})", "/skins/2/progress: expected a number, got string"},
        {R"({"skins":[{"id":2147483648}]})",
         "/skins/0/id: expected an integer in [-2147483648, 2147483647], got 2147483648"},
        {R"({"skins":[{"id":-2147483649}]})",
         "/skins/0/id: expected an integer in [-2147483648, 2147483647], got -2147483649"},
        {R"({"skins":[{"id":3e9}]})",
         "/skins/0/id: expected an integer in [-2147483648, 2147483647], got 3000000000.0"},
        {R"({"counters":[]})", "/counters: expected an object, got array"},
        {R"({"counters":{"a/b~c":"x"}})", "/counters/a~1b~0c: expected an integer, got string"},
        {R"({"levelNames":{"abc":"x"}})", R"(/levelNames/abc: key "abc" is not an integer)"},
        {R"({"levelNames":{"":"x"}})", R"(/levelNames/: key "" is not an integer)"},
        {R"({"levelNames":{"1 ":"x"}})", R"(/levelNames/1 : key "1 " is not an integer)"},
        {R"({"levelNames":{"99999999999":"x"}})", R"(/levelNames/99999999999: key "99999999999" is out of range)"},
        {R"({"levelNames":{"1":null}})", "/levelNames/1: expected a string, got null"},
        {R"({"equipped":[]})", "/equipped: expected an object, got array"},
        {R"({"equipped":{"note":7}})", "/equipped/note: expected a string, got number"},
        {R"({"unlocked":[[true],[false,0]]})", "/unlocked/1/1: expected a boolean, got number"},
        // The first bad field is reported, and nothing before it is kept.
        {R"({"name":"changed","coins":"x"})", "/coins: expected an integer, got string"},
    };
    const Profile start = SampleProfile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The target starts filled so that partial changes show. In the last row name is valid and
        // comes before the bad coins, yet it must still hold its old value afterwards.
        Profile target = start;
        const Engine::JsonResult result = FromJson(c.json, target);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(target, start);
    }
}

TEST(JsonRecordReadTest, MalformedTextIsAnErrorAndLeavesTheTargetUntouched) {
    const Profile start = SampleProfile();
    // Several of these are accepted by lenient parsers: comments, trailing commas, single quotes
    // and a bare NaN, which is valid here only as a quoted string. 1e400 fits the JSON grammar but
    // overflows a double, and it has to be reported as a parse error too. Invalid UTF-8 is refused
    // on reading, although the writer replaces it.
    const char* cases[] = {
        "",
        " ",
        "{",
        "}",
        "nul",
        "{}}",
        "{} {}",
        "[1,]",
        R"({"a":1,})",
        R"({'a':1})",
        R"({"a" 1})",
        "{\"name\":\"\xff\"}",
        "{\"name\":\"a\nb\"}",
        R"({"name":"\ud800"})",
        "// comment\n{}",
        "NaN",
        "1e400",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Profile target = start;
        const Engine::JsonResult result = FromJson(text, target);
        EXPECT_FALSE(result);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(result.error.rfind("parse error", 0), 0u) << result.error;
        EXPECT_EQ(target, start);
    }
}

TEST(JsonRecordReadTest, EveryTruncationOfAValidDocumentFails) {
    const std::string text = kSampleText;
    const Profile start;
    // The last byte closes the root object, so each shorter prefix is incomplete, including the
    // empty one. Some cuts also fall in the middle of a multi-byte character.
    for (std::size_t length = 0; length < text.size(); ++length) {
        Profile target;
        // The view has no terminator at its end and the rest of the text follows in memory, so the
        // reader must go by the length alone.
        const Engine::JsonResult result = FromJson(std::string_view(text).substr(0, length), target);
        ASSERT_FALSE(result) << "prefix of " << length << " bytes was accepted";
        ASSERT_FALSE(result.error.empty());
        ASSERT_EQ(target, start);
    }
}

TEST(JsonRecordReadTest, CorruptedInputNeverCrashesAndNeverHalfApplies) {
    std::mt19937 random(7);
    const std::string valid = kSampleText;
    const Profile start = SampleProfile();
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Even rounds overwrite one to four bytes of the valid text, which keeps most of its
        // structure and reaches deep into the reader. Odd rounds build up to 63 characters from
        // JSON punctuation, digits and letters, which mostly tests early failures.
        if (round % 2 == 0) {
            text = valid;
            const int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits; ++e) text[random() % text.size()] = static_cast<char>(random() % 256);
        } else {
            static constexpr char kAlphabet[] = "{}[]\":,0123456789.eE+-truefalsnl\\u \xff";
            text.resize(random() % 64);
            // Subtracting one leaves the literal's terminating nul out of the choice.
            for (char& c : text) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
        }
        Profile target = start;
        const Engine::JsonResult result = FromJson(text, target);
        // Success is allowed, as a changed digit may still give a valid document. Only a failure
        // must come with a message and an unchanged target.
        if (!result) {
            ASSERT_FALSE(result.error.empty());
            ASSERT_EQ(target, start) << text;
        }
    }
}

// Wraps an empty object in the given number of nodes: depth 1 gives {"value":1,"children":[{}]}.
// Each step adds both an object and an array, so the JSON nesting grows twice as fast as depth.
std::string NestedNodes(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"value":1,"children":[)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST(JsonRecordReadTest, RecursiveRecordsStopAtTheDepthLimit) {
    Node shallow;
    const std::string shallowText = NestedNodes(100);
    ASSERT_TRUE(FromJson(shallowText, shallow));
    // The innermost {} is read as a default node and written back with all its fields, so that one
    // spot of the text is expected to differ.
    EXPECT_EQ(ToJson(shallow),
              std::string(shallowText).replace(shallowText.find("{}"), 2, R"({"value":0,"children":[]})"));

    Node deep;
    deep.value = 42;
    // Following 20000 nodes by recursion could exhaust the stack, so the reader has to give up
    // with an ordinary error and leave the value 42 in place.
    const Engine::JsonResult result = FromJson(NestedNodes(20000), deep);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("nested deeper than 256 levels"), std::string::npos) << result.error;
    EXPECT_EQ(deep.value, 42);
}

TEST(JsonTextTest, WritesArbitrarilyDeepDocumentsWithoutRecursing) {
    // The depth limit applies to reading records, not to this writer. One call per level could
    // overflow the stack at 100000 levels, so the writer must keep track of its position without
    // nested calls.
    const int depth = 100000;
    const std::string text = std::string(depth, '[') + R"({"k":[1,-2,3.5,null,true,"s"]})" + std::string(depth, ']');
    const auto document = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(Engine::WriteJson(document), text);
}

TEST(JsonTextTest, WritesEveryValueKindCompactly) {
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(
        R"({"b":[],"a":{},"n":null,"f":false,"u":18446744073709551615,"i":-1,"d":100.0})");
    // JSON has no binary type, so the bytes are written as an array of numbers.
    document["bin"] = nlohmann::ordered_json::binary({0, 255});
    // Infinity in a free-form document gets the same quoted name as in a record field.
    document["inf"] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(
        Engine::WriteJson(document),
        R"({"b":[],"a":{},"n":null,"f":false,"u":18446744073709551615,"i":-1,"d":100.0,"bin":[0,255],"inf":"Infinity"})");
}

} // namespace
