/*
 * Looks up texts in a two-level table, term and then language name, which is kept with the chosen
 * language in one shared state. The first lookup loads the table from the assets by way of
 * LoadTerms, which the game can also call itself to replace it. A failed load stores an empty
 * table, so the file is not tried again until Reset.
 */
#include "framework/services/ZuLanguage.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>

namespace ZuSdk {
namespace {

// Indexed by the number of SystemLanguage, so the order must follow the enum: entry 10 is
// "English". "Unknown" has to stay last because LanguageName falls back to the final entry.
constexpr std::array<std::string_view, kSystemLanguageCount> kLanguageNames{
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown",
};

// term -> language -> text
using TermTable = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

struct State {
    std::optional<TermTable> terms; // nullopt: not read yet
    std::string language;           // chosen by the game; empty follows the device
};

State& Current() {
    static State state;
    return state;
}

// Reads the table the first time a text is translated; a problem leaves an empty table.
const TermTable& Terms() {
    State& s = Current();
    // An empty table counts as read too, which keeps a missing file from being searched for and
    // logged at each text.
    if (s.terms) return *s.terms;
    const std::string resource(ZuLanguage::kTermsResource);
    const auto file = Engine::Resources::Locate(resource, {".json"});
    const auto text = file ? Engine::Resources::ReadText(*file) : std::nullopt;
    if (!text) {
        Engine::Log::Warning("No term table " + resource + ".json under the assets; texts show their keys");
        s.terms.emplace();
        return *s.terms;
    }
    // The result can be ignored: LoadTerms fills the terms on success and on failure alike, so the
    // dereference below is valid.
    ZuLanguage::LoadTerms(*text, file->string());
    return *s.terms;
}

} // namespace

std::string_view ZuLanguage::LanguageName(SystemLanguage language) {
    const auto i = static_cast<size_t>(language);
    return i < kLanguageNames.size() ? kLanguageNames[i] : kLanguageNames.back();
}

std::string ZuLanguage::CurrentLanguage() {
    if (!Current().language.empty()) return Current().language;
    // A device language outside the list is treated like no answer, so "Unknown" is not used as a
    // table key here.
    if (const auto device = ZuSystemLanguage::Read(); device && *device != SystemLanguage::Unknown)
        return std::string(LanguageName(*device));
    return "English";
}

void ZuLanguage::SetCurrentLanguage(std::string language) { Current().language = std::move(language); }

bool ZuLanguage::LoadTerms(std::string_view text, std::string_view origin) {
    // Built aside and moved in after the last entry has passed, so a bad entry halfway never
    // leaves a partial table. On failure the previous table is replaced by an empty one.
    TermTable table;
    const auto fail = [&](const std::string& why) {
        Engine::Log::Warning(std::string(origin) + ": " + why + "; texts show their keys");
        Current().terms.emplace();
        return false;
    };
    // The false argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not valid JSON");
    if (!j.is_object()) return fail("expected an object of terms");
    for (const auto& [term, byLanguage] : j.items()) {
        if (!byLanguage.is_object()) return fail("term \"" + term + "\": expected an object of languages");
        auto& row = table[term];
        for (const auto& [language, translation] : byLanguage.items()) {
            if (!translation.is_string())
                return fail("term \"" + term + "\", language \"" + language + "\": expected a text");
            row[language] = translation.get<std::string>();
        }
    }
    Current().terms = std::move(table);
    return true;
}

// The terms become nullopt, not an empty table, and that is what makes Terms read the asset again.
void ZuLanguage::Reset() { Current() = State{}; }

// Language names must match exactly and no second language is tried: with French current, a term
// that has just an English text shows its key.
std::string ZuLanguage::GetLanguageTranslation(std::string_view key) {
    const TermTable& terms = Terms();
    const auto term = terms.find(key);
    if (term == terms.end()) return std::string(key);
    const auto translation = term->second.find(CurrentLanguage());
    if (translation == term->second.end() || translation->second.empty()) return std::string(key);
    return translation->second;
}

} // namespace ZuSdk
