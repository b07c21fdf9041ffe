/*
 * Checks how ZuLanguage picks a language and turns a key into text, with the key itself as the
 * answer whenever no translation is found. Most tests load a small table directly, while the last
 * two let the first lookup read the table from the resource root. The chosen language, the terms,
 * the device source and the resource root are static, so the fixture or the test puts each one
 * back.
 */
#include "framework/services/ZuLanguage.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace ZuSdk {
namespace {

class LanguageTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Clearing first means that neither a language nor a table left by an earlier test counts,
        // and the fixed English source keeps results independent of the machine's own language.
        ZuLanguage::Reset();
        ZuSystemLanguage::SetSource([] { return std::optional(SystemLanguage::English); });
    }
    void TearDown() override {
        ZuLanguage::Reset();
        ZuSystemLanguage::SetSource({});
        EngineFixture::TearDown();
    }
};

// German is present but empty and the second key has English alone, which gives two different ways
// for a translation to be missing.
constexpr const char* kTable = R"({
  "HELLO": {"English": "Hello", "French": "Bonjour", "German": ""},
  "50_PopupContents/SYS_X": {"English": "Something went wrong"}
})";

TEST_F(LanguageTest, TranslatesOrFallsBackToTheKey) {
    ASSERT_TRUE(ZuLanguage::LoadTerms(kTable, "test"));
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    } cases[] = {
        {"English", "HELLO", "Hello"},
        {"French", "HELLO", "Bonjour"},
        {"German", "HELLO", "HELLO"},     // empty translation
        {"Vietnamese", "HELLO", "HELLO"}, // language not in the row
        {"French", "50_PopupContents/SYS_X", "50_PopupContents/SYS_X"},
        {"English", "50_PopupContents/SYS_X", "Something went wrong"},
        {"English", "Reward collected!", "Reward collected!"}, // a plain text passes through
        {"English", "", ""},
    };
    for (const Case& c : cases) {
        // The language changes while the table stays loaded, so each lookup must follow the
        // current choice and not the one in force at loading.
        ZuLanguage::SetCurrentLanguage(c.language);
        EXPECT_EQ(ZuLanguage::GetLanguageTranslation(c.key), c.expected) << c.language << " / " << c.key;
    }
}

TEST_F(LanguageTest, CurrentLanguageFollowsTheDeviceUntilOneIsChosen) {
    ASSERT_TRUE(ZuLanguage::LoadTerms(kTable, "test"));
    ZuSystemLanguage::SetSource([] { return std::optional(SystemLanguage::French); });
    EXPECT_EQ(ZuLanguage::CurrentLanguage(), "French");
    EXPECT_EQ(ZuLanguage::GetLanguageTranslation("HELLO"), "Bonjour");
    ZuLanguage::SetCurrentLanguage("English");
    EXPECT_EQ(ZuLanguage::GetLanguageTranslation("HELLO"), "Hello");
    // An empty name withdraws the choice, so the device decides again; the expected French comes
    // from the source set above and not from a remembered value.
    ZuLanguage::SetCurrentLanguage("");
    EXPECT_EQ(ZuLanguage::CurrentLanguage(), "French");
    // A device that does not say, or speaks a language outside the list, reads English.
    for (const auto& source : {ZuSystemLanguage::Source([] { return std::optional<SystemLanguage>(); }),
                               ZuSystemLanguage::Source([] { return std::optional(SystemLanguage::Unknown); })}) {
        ZuSystemLanguage::SetSource(source);
        EXPECT_EQ(ZuLanguage::CurrentLanguage(), "English");
    }
}

TEST_F(LanguageTest, LanguageNamesFollowTheEnumeration) {
    EXPECT_EQ(ZuLanguage::LanguageName(SystemLanguage::Afrikaans), "Afrikaans");
    EXPECT_EQ(ZuLanguage::LanguageName(SystemLanguage::English), "English");
    EXPECT_EQ(ZuLanguage::LanguageName(SystemLanguage::Vietnamese), "Vietnamese");
    EXPECT_EQ(ZuLanguage::LanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(ZuLanguage::LanguageName(SystemLanguage::Unknown), "Unknown");
    // A number outside the enumeration must also give a name, so the lookup cannot simply index by
    // the value it receives.
    EXPECT_EQ(ZuLanguage::LanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

TEST_F(LanguageTest, ABadTableIsLoggedOnceAndEveryTextShowsItsKey) {
    // Each text breaks at a different level: the JSON syntax, the outermost value, a row, and a
    // single translation that is a number instead of a string.
    const char* bad[] = {
        "{not json",
        R"(["HELLO"])",
        R"({"HELLO": "Hello"})",
        R"({"HELLO": {"English": 5}})",
    };
    for (const char* text : bad) {
        ZuLanguage::SetCurrentLanguage("English");
        Engine::LogCapture log;
        EXPECT_FALSE(ZuLanguage::LoadTerms(text, "Texts/Terms.json")) << text;
        EXPECT_TRUE(log.Contains("Texts/Terms.json")) << text;
        EXPECT_TRUE(log.Contains("texts show their keys")) << text;
        // The failure has been checked by now, so anything found afterwards must come from the
        // lookup itself.
        log.Clear();
        EXPECT_EQ(ZuLanguage::GetLanguageTranslation("HELLO"), "HELLO") << text;
        EXPECT_EQ(log.Text(), "") << "a translation after a failed load logs nothing more";
    }
    // A failed load also drops a table read before: nothing half-loaded stays.
    ASSERT_TRUE(ZuLanguage::LoadTerms(kTable, "test"));
    // The HELLO row is well formed and only BYE is wrong, yet neither the new "Hi" nor the earlier
    // "Hello" may appear.
    ZuLanguage::LoadTerms(R"({"HELLO": {"English": "Hi"}, "BYE": 3})", "test");
    EXPECT_EQ(ZuLanguage::GetLanguageTranslation("HELLO"), "HELLO");
}

TEST_F(LanguageTest, AMissingTableIsLoggedOnce) {
    const std::filesystem::path empty = EngineTest::MakeTempFolder("dino-no-terms");
    // An empty folder as the root makes the table impossible to find. No terms are loaded
    // beforehand, so the first lookup has to look for them itself.
    Engine::Resources::SetRoot(empty);
    Engine::LogCapture log;
    EXPECT_EQ(ZuLanguage::GetLanguageTranslation("NOT ENOUGHT GOLD"), "NOT ENOUGHT GOLD");
    EXPECT_TRUE(log.Contains("No term table Texts/Terms.json"));
    log.Clear();
    // The second lookup falls back to its key too, but must neither search nor complain again.
    EXPECT_EQ(ZuLanguage::GetLanguageTranslation("OK"), "OK");
    EXPECT_EQ(log.Text(), "");
    // The root is shared with later tests, so it goes back to the test assets before the empty
    // folder is deleted.
    Engine::Resources::SetRoot(DINO_TEST_ASSETS);
    std::filesystem::remove_all(empty);
}

TEST_F(LanguageTest, TheShippedTableCoversThePlayersMessages) {
    // These strings serve as lookup keys, so their spelling and case must match the table's keys
    // exactly; a changed letter would quietly fall back to the key.
    const char* messages[] = {"CHECK INTERNET. PLEASE TRY AGAIN",
                              "Check INTERNET. Please try again!",
                              "NOT ENOUGHT GOLD",
                              "Disk full. Please check!",
                              "50_PopupContents/SYS_ASSET_MISSING",
                              "50_PopupContents/SYS_UNSTABLE_CONNECTION",
                              "ERROR",
                              "NOTIFICATION",
                              "OK",
                              "UPDATE",
                              "LATE"};
    for (const char* language : {"English", "French", "Spanish", "Vietnamese"}) {
        ZuLanguage::SetCurrentLanguage(language);
        for (const char* key : messages) {
            const std::string text = ZuLanguage::GetLanguageTranslation(key);
            EXPECT_FALSE(text.empty()) << language << " / " << key;
            // Term keys of the popup contents are never shown as such.
            if (std::string_view(key).starts_with("50_")) {
                EXPECT_NE(text, key) << language;
            }
        }
    }
    // The English text equals its key, so this check would pass even without a table. The French
    // one below is what proves that the row was read.
    ZuLanguage::SetCurrentLanguage("English");
    EXPECT_EQ(ZuLanguage::GetLanguageTranslation("NOT ENOUGHT GOLD"), "NOT ENOUGHT GOLD");
    ZuLanguage::SetCurrentLanguage("French");
    EXPECT_EQ(ZuLanguage::GetLanguageTranslation("NOT ENOUGHT GOLD"), "PAS ASSEZ D'OR");
}

} // namespace
} // namespace ZuSdk
