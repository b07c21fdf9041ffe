/*
 * Turns text into key-value pairs and single values. The parsers report failure as an empty
 * optional instead of a partial result, which lets ApplyTextPairs leave a field untouched.
 */
#include "sdk/TextFields.h"
#include "platform/engine/TextTrim.h"

#include <algorithm>
#include <cctype>

namespace Kelvo {
TextPairs ParseKeyValueLines(std::string_view text, std::string_view source) {
    TextPairs pairs;
    size_t start = 0;
    // The bound includes text.size() so a last line without a line feed is read. For "a=1\nb=2" (7
    // characters) start goes 0, 4, 8, and 8 ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // A value cannot contain "=" itself: "a=b=c" has two and is skipped.
        if (std::count(line.begin(), line.end(), '=') != 1) continue;
        const size_t eq = line.find('=');
        std::string_view key = Engine::TrimWhiteSpace(line.substr(0, eq));
        std::string_view value = Engine::TrimWhiteSpace(line.substr(eq + 1));
        if (key.empty()) continue;
        if (!pairs.emplace(std::string(key), std::string(value)).second)
            Engine::Log::Warning(std::string(source) + ": '" + std::string(key) +
                                 "' is given twice; the first one counts");
    }
    return pairs;
}

std::optional<bool> ParseBoolText(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// from_chars takes a leading minus but no plus, so one plus is skipped by hand. The next check
// then refuses "+-5", which would otherwise read as -5. Blanks are not trimmed here, and a number
// too large for int gives nullopt.
std::optional<int> ParseIntText(std::string_view text) {
    int v = 0;
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') ++first;
    if (first != text.data() && first < text.data() + text.size() && *first == '-') return std::nullopt;
    auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloatText(std::string_view text) {
    float v = 0;
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') ++first;
    if (first != text.data() && first < text.data() + text.size() && *first == '-') return std::nullopt;
    auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), v);
    // from_chars also accepts "inf" and "nan", hence the isfinite test on top of the whole-text
    // check.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace Kelvo
