/*
 * Percent-encodes text byte by byte, so a multi-byte UTF-8 character becomes several %XX groups.
 */
#include "platform/net/UrlEscape.h"

namespace Engine {

std::string EscapeQuery(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so byte 0xC3 splits into 12 and 3; a negative char would index outside kHex.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

} // namespace Engine
