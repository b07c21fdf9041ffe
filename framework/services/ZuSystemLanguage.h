#pragma once
// The device's system language, numbered as in the engine's language list (the order of the
// country-code table of ZuCommon::GetDeviceCountryCode).

#include <functional>
#include <optional>
#include <string_view>

namespace ZuSdk {

enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

inline constexpr int kSystemLanguageCount = 43;

struct ZuSystemLanguage {
    // The language of a locale name such as "vi", "pt_BR", "zh-Hant-TW" or "de_DE.UTF-8"
    // (ISO 639 language, optional script and region). A language outside the list is Unknown;
    // Chinese is Simplified or Traditional when the script or region says which.
    static SystemLanguage FromLocale(std::string_view locale);

    // The preferred language of the device's user; nullopt when the system does not say.
    // Reads the installed source, by default the system's preferred locales.
    static std::optional<SystemLanguage> Read();

    // Replaces the source (device-facts service, tests); an empty function restores the default.
    using Source = std::function<std::optional<SystemLanguage>()>;
    static void SetSource(Source source);
};

} // namespace ZuSdk
