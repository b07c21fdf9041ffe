#pragma once
// Term translation for the texts the framework shows (toasts, the message popup). Terms live in
// one table under the assets, "Texts/Terms.json":
//
//   {"NOT ENOUGHT GOLD": {"English": "NOT ENOUGHT GOLD", "French": "PAS ASSEZ D'OR"}, …}
//
// keyed by term, then by language name as SystemLanguage spells it ("English", "Vietnamese",
// "ChineseSimplified"). The current language is the one set with SetCurrentLanguage, else the
// device's (ZuSystemLanguage), else English. A term, or a language, the table does not hold —
// or an empty translation — shows the key itself, so plain texts pass through unchanged.
// A missing or malformed table is logged once and every text shows its key. Main thread only.

#include "framework/services/ZuSystemLanguage.h"

#include <string>
#include <string_view>

namespace ZuSdk {

class ZuLanguage {
public:
    ZuLanguage() = delete;

    static constexpr std::string_view kTermsResource = "Texts/Terms";

    // The translation of `key` in the current language, or `key` when there is none.
    static std::string GetLanguageTranslation(std::string_view key);

    // The name of the language texts are shown in ("English").
    static std::string CurrentLanguage();
    // Shows texts in `language` (a SystemLanguage name); empty follows the device again.
    static void SetCurrentLanguage(std::string language);

    // Replaces the table with the JSON `text`; `origin` names it in the log line when the text
    // is not a table of terms (then every text shows its key). False in that case.
    static bool LoadTerms(std::string_view text, std::string_view origin);
    // Forgets the table and the chosen language: the next translation reads kTermsResource again.
    static void Reset();

    // "English" for SystemLanguage::English; "Unknown" for values outside the list.
    static std::string_view LanguageName(SystemLanguage language);
};

} // namespace ZuSdk
