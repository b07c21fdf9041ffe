/*
 * Turns a number of seconds into countdown text. Show splits the seconds into fields, picks a
 * string from ZuTimeFormats and gives both to Compose, which fills placeholders such as {1:D2}.
 * The long day form also takes a word from DayWord, which is translated and then lower-cased with
 * a built-in letter mapping, so the result does not depend on the C locale. The translator is a
 * single object shared by the whole process.
 */
#include "framework/ui/ZuTimeText.h"

#include "framework/services/ZuLanguage.h"

#include <algorithm>
#include <cstdlib>

namespace ZuSdk {
namespace {

// An empty text also counts as all digits, so callers test for emptiness where it matters.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

ZuTimeText::TermTranslator& Translator() {
    // Built on first use, so it can be set even while other static objects are still being
    // initialised.
    static ZuTimeText::TermTranslator translator;
    return translator;
}

void AppendNumber(std::string& out, int64_t value, int width) {
    // Negating the smallest int64_t would overflow, so one is added before the negation and again
    // after it as unsigned: -5 becomes 4 + 1 = 5.
    std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ull : static_cast<uint64_t>(value));
    if (value < 0) out += '-';
    // The width counts digits without the sign, so -5 with width 2 gives -05. Longer numbers are
    // not cut.
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

// Parses "n" or "n:Dk" (the text between the braces); false when it is neither.
bool ParsePlaceholder(std::string_view field, size_t& index, int& width) {
    const size_t colon = field.find(':');
    const std::string_view number = field.substr(0, colon);
    // Three digits at most keep the atoi below within range.
    if (number.empty() || number.size() > 3 || !AllDigits(number)) return false;
    index = static_cast<size_t>(std::atoi(std::string(number).c_str()));
    width = 0;
    if (colon == std::string_view::npos) return true;
    const std::string_view format = field.substr(colon + 1);
    if (format.empty() || (format[0] != 'D' && format[0] != 'd')) return false;
    const std::string_view w = format.substr(1);
    if (w.size() > 2 || !AllDigits(w)) return false;
    width = w.empty() ? 0 : std::atoi(std::string(w).c_str());
    return true;
}

// Maps one Latin, Greek or Cyrillic capital to its small letter; a character outside the listed
// ranges comes back unchanged.
char32_t LowerOf(char32_t c) {
    // In these ranges capitals and small letters alternate. Parity is counted from the range's
    // first capital, so ranges starting at an odd code work too: 0x139 becomes 0x13A, while 0x13A
    // stays.
    auto evenUpper = [c](char32_t from, char32_t to) { return c >= from && c <= to && (c - from) % 2 == 0; };
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c < 0xC0) return c;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no small form.
    if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
    if (c == 0x130) return U'i';
    if (c == 0x178) return 0xFF;
    if (evenUpper(0x100, 0x12F) || evenUpper(0x132, 0x137) || evenUpper(0x139, 0x148) || evenUpper(0x14A, 0x177) ||
        evenUpper(0x179, 0x17E))
        return c + 1;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (evenUpper(0x460, 0x481) || evenUpper(0x48A, 0x4BF) || evenUpper(0x1E00, 0x1E95) || evenUpper(0x1EA0, 0x1EFF))
        return c + 1;
    return c;
}

// Writes one to three bytes, so c must be below 0x10000, which holds for what LowerCase decodes.
// For example, 0x1EA1 becomes E1 BA A1.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

ZuTimeFormats ZuTimeFormats::Colon() {
    // The strings fill the fields by position, so their order must match the declaration. {4} is
    // the day word, which Show passes after the seconds at {3}.
    return {"{0:D2} {4}, {1:D2}:{2:D2}:{3:D2}", "{0:D2}:{1:D2}:{2:D2}", "{0:D2}:{1:D2}", "{0:D2}d {1:D2}h",
            "{0:D2}:{1:D2}"};
}

ZuTimeFormats ZuTimeFormats::Hms() {
    return {"{0:D2} {4}, {1:D2}h {2:D2}m {3:D2}s", "{0:D2}h {1:D2}m {2:D2}s", "{0:D2}m {1:D2}s", "{0:D2}d {1:D2}h",
            "{0:D2}h {1:D2}m"};
}

// Never fails on a bad format: a doubled brace gives one brace, and a brace that opens no valid
// placeholder is kept as text. "{0:D2}:{1:D2}" with 5 and 7 gives 05:07, while "{9}" with two
// arguments comes out as it stands.
std::string ZuTimeText::Compose(std::string_view format, std::initializer_list<Arg> args) {
    std::string out;
    out.reserve(format.size() + 8);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        size_t index = 0;
        int width = 0;
        if (close == std::string_view::npos || !ParsePlaceholder(format.substr(i + 1, close - i - 1), index, width) ||
            index >= args.size()) {
            out += c;
            continue;
        }
        const Arg& arg = *(args.begin() + index);
        if (const auto* number = std::get_if<int64_t>(&arg))
            AppendNumber(out, *number, width);
        else
            out += std::get<std::string>(arg);
        // Moves to the closing brace; the loop's own step then passes it.
        i = close;
    }
    return out;
}

std::string ZuTimeText::Show(int seconds, ZuCountDownType type, const ZuTimeFormats& f, bool only2Value) {
    const int64_t s = std::max(seconds, 0);
    // 93784 s splits into 1 day, 2 hours, 3 minutes and 4 seconds.
    const int64_t days = s / 86400, hours = s % 86400 / 3600, minutes = s % 3600 / 60, secs = s % 60;
    switch (type) {
        // The largest unit shown is a total, not a remainder, so no time is lost: 3725 s reads as
        // 62 minutes and 5 seconds, and the hour forms below show 26 hours for 93784 s.
        case ZuCountDownType::MINUS: return Compose(f.formatMin, {s / 60, secs});
        case ZuCountDownType::HOURS:
            return only2Value ? Compose(f.formatHour2, {s / 3600, minutes})
                              : Compose(f.formatHour, {s / 3600, minutes, secs});
        case ZuCountDownType::DAYS:
            return only2Value ? Compose(f.formatDay2, {days, hours})
                              : Compose(f.formatDay, {days, hours, minutes, secs, DayWord(static_cast<int>(days))});
        case ZuCountDownType::SECONDS: break;
    }
    return Compose("{0:D2}", {s});
}

std::string ZuTimeText::DayWord(int days) {
    // 0 days takes the singular term, as 1 does.
    const std::string term = days > 1 ? "DAYS" : "DAY";
    const TermTranslator& translate = Translator();
    std::string word = translate ? translate(term) : ZuLanguage::GetLanguageTranslation(term);
    // An empty translation falls back to the English term, so a word is still shown.
    return LowerCase(word.empty() ? term : word);
}

void ZuTimeText::SetTermTranslator(TermTranslator translator) { Translator() = std::move(translator); }

std::string ZuTimeText::LowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Two- and three-byte sequences cover every letter mapped; anything else passes through.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // The bytes C3 89 give 3 << 6 | 9 = 0xC9, which LowerOf turns into 0xE9.
            const char32_t c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            AppendUtf8(out, LowerOf(c));
            i += 2;
        } else if (b >= 0xE1 && b <= 0xEF && b != 0xED && i + 2 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80) {
            const char32_t c = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                               (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            AppendUtf8(out, LowerOf(c));
            i += 3;
        } else {
            // Handles ASCII, four-byte sequences, broken or cut-off ones and those led by 0xE0 or
            // 0xED. Only ASCII is mapped; other bytes are copied one at a time, so a bad sequence
            // does not swallow the text after it.
            out += static_cast<char>(b < 0x80 ? static_cast<char>(LowerOf(b)) : text[i]);
            ++i;
        }
    }
    return out;
}

} // namespace ZuSdk
