#pragma once
// Compact JSON text for engine documents, in the engine's number format (see JsonNumber.h).
// Use this rather than nlohmann's dump() whenever the bytes matter (save files, replies that are
// compared or hashed): dump() formats doubles differently (1e+15, 0.10000000149011612 for 0.1f).

#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

// No spaces or line breaks; object members in the value's own order. Never throws except on
// allocation failure, and does not recurse, so any depth of document is safe.
//   - numbers: integers as written, doubles through FormatJsonDouble (non-finite as strings)
//   - strings: '"', '\\' and U+0000..U+001F escaped (control characters as \u00XX, upper-case
//     hex); other text passed through as UTF-8. Each byte outside a well-formed UTF-8 sequence is
//     written as U+FFFD, so the output is always valid UTF-8 that parses back.
//   - binary values as an array of byte values; discarded values as null.
std::string WriteJson(const nlohmann::ordered_json& value);

} // namespace Engine
