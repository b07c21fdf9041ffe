#pragma once
// One queued toast: what to show (a term key or a plain text, translated when shown) and its
// kind, which picks the toast's colours.

#include <string>

namespace ZuSdk {

enum class TypeNotify { Normal = 0, Error = 1, Success = 2, Other = 3 };

struct NotifyItemData {
    TypeNotify type = TypeNotify::Normal;
    std::string content;
};

} // namespace ZuSdk
