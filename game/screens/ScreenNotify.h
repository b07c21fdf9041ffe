#pragma once
// The screens' one road to a toast: the toast manager's Error toast, a log line when there is
// no manager; a handler (tests) can take them instead.

#include <functional>
#include <string_view>

namespace Dino {

inline constexpr std::string_view kToastCheckInternet = "CHECK INTERNET. PLEASE TRY AGAIN";
inline constexpr std::string_view kToastNotEnoughGold = "NOT ENOUGHT GOLD";
// The gold tree's and the offline reward's own wording of a refused ad.
inline constexpr std::string_view kToastIdleCheckInternet = "Check INTERNET. Please try again!";

// An error toast.
void NotifyError(std::string_view text);

// Replaces where toasts go; an empty function restores the toast manager.
using ScreenNotifyHandler = std::function<void(std::string_view text)>;
void SetScreenNotifyHandler(ScreenNotifyHandler handler);

} // namespace Dino
