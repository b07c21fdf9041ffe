#pragma once
// The event-log service's URL format. Every request is a GET whose whole payload is in the URL:
//   baseUrl + "/" + path [+ "?" + query]      (no "?" without parameters)
// The query lists the flat array's pairs by first appearance of each key (a repeated key keeps
// its first place and takes its last value) as key=encoded value joined by "&". Keys, the path
// and the event name go in without escaping; values are encoded by ConvertValue:
//   int _i7   float _f0.5   bool _bTrue   long _l7   double _d0.5
//   int[] _I1;2   float[] _F   bool[] _B   long[] _L   double[] _D   (an empty array: the prefix)
//   string[] _S + each element escaped, joined by ";"
//   anything else (strings): escaped, no prefix

#include "sdk/LogValue.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Kelvo::LogWire {

// Answers of the service are small flat objects; these bound what one may cost to receive and
// read on the main thread.
inline constexpr size_t kAnswerCap = 64 * 1024;
inline constexpr int kMaxAnswerDepth = 16;
inline constexpr size_t kMaxBaseUrlLength = 2048;

// Deepest nesting of objects and arrays in `json` (brackets inside strings do not count), read
// without parsing; stops counting once past `limit`, so it answers limit + 1 for anything deeper.
int NestingDepth(std::string_view json, int limit);

std::string ConvertValue(const LogValue& value);
// The query of a flat array; an odd trailing key is dropped with a log line.
std::string BuildParams(const KeyValues& keyValues);
std::string BuildUrl(const std::string& baseUrl, const std::string& path, const KeyValues& keyValues);

} // namespace Kelvo::LogWire
