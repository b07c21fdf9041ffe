#pragma once
// The parts of an absolute http(s) address that callers check before trusting one from a
// server answer: scheme and host. Not a full URL parser.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct UrlParts {
    std::string scheme; // "http" or "https", lower case
    std::string host;   // as written, without port; never empty
};

// The scheme and host of `text` when it is an absolute http:// or https:// address with a
// host and no blanks or control characters; nullopt for anything else (relative paths, other
// schemes, empty text).
std::optional<UrlParts> ParseHttpUrl(std::string_view text);

} // namespace Engine
