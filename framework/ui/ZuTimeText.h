#pragma once
// Texts of the countdown and count-up labels: composite formats ("{0:D2}:{1:D2}"), the
// format sets, and the localised day word.

#include "framework/ui/ZuCountDownType.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace ZuSdk {

// The formats a label chooses from; each takes the arguments listed.
struct ZuTimeFormats {
    std::string formatDay;   // days, hours, minutes, seconds, day word {4}
    std::string formatHour;  // total hours, minutes, seconds
    std::string formatMin;   // total minutes, seconds
    std::string formatDay2;  // days, hours
    std::string formatHour2; // total hours, minutes

    static ZuTimeFormats Colon();
    static ZuTimeFormats Hms(); // unit letters h, m and s instead of colons
};

class ZuTimeText {
public:
    ZuTimeText() = delete;

    using Arg = std::variant<int64_t, std::string>;
    // Composite formatting: "{n}" is argument n, "{n:Dk}" a number zero-padded to at least k
    // digits (a minus sign before the digits), "{{" and "}}" are braces. A placeholder that is
    // malformed or names a missing argument is copied as it stands.
    static std::string Compose(std::string_view format, std::initializer_list<Arg> args);

    // The label text of `seconds` (negative counts as 0) at `type`; `only2Value` picks the
    // two-value day and hour formats.
    static std::string Show(int seconds, ZuCountDownType type, const ZuTimeFormats& formats, bool only2Value);

    // The translated "DAYS" when days > 1, else "DAY", in lower case.
    static std::string DayWord(int days);
    // Where terms are translated; the default is ZuLanguage's term table. Empty restores it.
    using TermTranslator = std::function<std::string(const std::string& term)>;
    static void SetTermTranslator(TermTranslator translator);

    // Lower case of UTF-8 text for the Latin, Greek and Cyrillic letters; others unchanged.
    static std::string LowerCase(std::string_view text);
};

} // namespace ZuSdk
