/*
 * Finds the language the device's user prefers, from an installed source or else from SDL's
 * preferred locales. A locale name is reduced to a lower-case language code and looked up in a
 * table, except for Chinese, where script or region picks the variant. Two outcomes stay distinct:
 * nullopt when the system gives no language, and Unknown when it gives one outside the list.
 */
#include "framework/services/ZuSystemLanguage.h"

#include <SDL.h>

#include <cctype>
#include <string>
#include <utility>

namespace ZuSdk {
namespace {

// The cast to unsigned char matters because tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Code {
    const char* iso;
    SystemLanguage language;
};

// Codes must be lower case, as FromLocale lowers its input before comparing. Several codes may
// share a language, such as "he" and the older "iw" for Hebrew. "zh" has no entry because it is
// handled before the table is searched.
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

ZuSystemLanguage::Source& InstalledSource() {
    static ZuSystemLanguage::Source source;
    return source;
}

std::optional<SystemLanguage> ReadFromSystem() {
    // SDL returns one allocated block that ends with an entry whose language is null, so the first
    // entry can be read even when the list is empty.
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<SystemLanguage> found;
    if (locales[0].language) {
        std::string name = locales[0].language;
        // The country may be null. "pt" with "BR" becomes "pt_BR", while "vi" alone stays as it
        // is.
        if (locales[0].country) name += std::string("_") + locales[0].country;
        // The first, most preferred locale decides; if it is not in the list the result is
        // Unknown, and later ones are not tried.
        found = ZuSystemLanguage::FromLocale(name);
    }
    SDL_free(locales);
    return found;
}

} // namespace

SystemLanguage ZuSystemLanguage::FromLocale(std::string_view locale) {
    // Drop an encoding or modifier ("de_DE.UTF-8", "sr_RS@latin").
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::string lower = Lower(locale);
    const std::string language = lower.substr(0, lower.find_first_of("-_"));
    if (language == "zh") {
        // Skips "zh" and its separator, so "zh-Hant-TW" leaves "hant-tw". Plain "zh" leaves
        // nothing and ends as Chinese without a variant.
        const std::string rest = lower.size() > 2 ? lower.substr(3) : std::string();
        if (rest.find("hant") != std::string::npos || rest.find("tw") != std::string::npos ||
            rest.find("hk") != std::string::npos || rest.find("mo") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        if (rest.find("hans") != std::string::npos || rest.find("cn") != std::string::npos ||
            rest.find("sg") != std::string::npos)
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    for (const Code& code : kCodes)
        if (language == code.iso) return code.language;
    return SystemLanguage::Unknown;
}

std::optional<SystemLanguage> ZuSystemLanguage::Read() {
    // An installed source has the last word: its nullopt is passed on without asking SDL.
    if (const Source& source = InstalledSource()) return source();
    return ReadFromSystem();
}

// Takes effect at the next Read, since no earlier answer is cached here.
void ZuSystemLanguage::SetSource(Source source) { InstalledSource() = std::move(source); }

} // namespace ZuSdk
