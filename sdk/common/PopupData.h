#pragma once
// The values handed to BasePopup::Show: (key, value) pairs, any value type.
//     popup->Show({{"gold", 250}, {"title", std::string("Daily gift")}});

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace KelvoCommon {

using PopupData = std::vector<std::pair<std::string, std::any>>;

} // namespace KelvoCommon
