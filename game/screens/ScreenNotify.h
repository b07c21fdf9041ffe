#pragma once
// The screens' one road to a toast. Until the toast manager is part of the game, a toast is a
// log line; a handler (the toast manager, or a test) can take them instead.

#include <functional>
#include <string_view>

namespace Dino {

inline constexpr std::string_view kToastCheckInternet = "CHECK INTERNET. PLEASE TRY AGAIN";
inline constexpr std::string_view kToastNotEnoughGold = "NOT ENOUGHT GOLD";

// An error toast.
void NotifyError(std::string_view text);

// Replaces where toasts go; an empty function restores the log line.
using ScreenNotifyHandler = std::function<void(std::string_view text)>;
void SetScreenNotifyHandler(ScreenNotifyHandler handler);

} // namespace Dino
