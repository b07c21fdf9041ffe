#pragma once
// Percent-encoding for URL queries: every byte of the UTF-8 text except A-Z a-z 0-9 - _ . ~
// becomes %XX (upper-case hex), so a blank is %20 and "&" is %26.

#include <string>
#include <string_view>

namespace Engine {

std::string EscapeQuery(std::string_view text);

} // namespace Engine
