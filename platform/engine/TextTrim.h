#pragma once
// Trimming for the small text formats the game reads (key=value lines, comma rows, name lists).

#include <string_view>

namespace Engine {

// `s` without leading and trailing white space (space, tab, CR, LF, VT, FF).
inline std::string_view TrimWhiteSpace(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

} // namespace Engine
