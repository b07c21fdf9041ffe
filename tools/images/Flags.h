#pragma once
// Country flags as simple vector drawings, by upper-case two-letter code.

#include "tools/images/Painter.h"

#include <string>
#include <vector>

namespace Tools {

// Every code the game can ask for (the device-language table), without the default.
const std::vector<std::string>& FlagCodes();
// Draws the flag of `code` ("Default" for the neutral flag) filling w × h at the origin.
void DrawFlag(Painter& p, const std::string& code, float w, float h);

} // namespace Tools
