/*
 * Narrows string views step by step to the scheme and host of an absolute http(s) address, giving
 * nullopt at the first part that does not fit.
 */
#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>

namespace Engine {

std::optional<UrlParts> ParseHttpUrl(std::string_view text) {
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return std::nullopt;
    const size_t sep = text.find("://");
    if (sep == std::string_view::npos) return std::nullopt;
    std::string scheme(text.substr(0, sep));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return std::nullopt;
    std::string_view rest = text.substr(sep + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    // A bracketed IPv6 host contains colons itself, so it is cut at ']' instead: [::1]:80 gives
    // [::1].
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty() || host == "[]") return std::nullopt;
    return UrlParts{std::move(scheme), std::string(host)};
}

} // namespace Engine
