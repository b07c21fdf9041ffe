#pragma once
// Names used by the screens of one round (menu, spin, level start, results): the layers they
// open and their ad placements. The strings never change: templates, remote block lists,
// analytics and the automation scripts use them.

#include <string_view>

namespace Dino {

namespace RoundLayers {
inline constexpr std::string_view LevelStart = "LLevelStart";
inline constexpr std::string_view Rank = "LRank";
inline constexpr std::string_view Kill = "LKill";
inline constexpr std::string_view Money = "LMoney";
inline constexpr std::string_view Setting = "LSetting";
inline constexpr std::string_view Upgrade = "LUpgrade";
inline constexpr std::string_view TreeGold = "LTreeGold";
} // namespace RoundLayers

namespace RoundPlacements {
inline constexpr std::string_view SpinNoThank = "UI_LLuckySpin_BtNoThank";
inline constexpr std::string_view LevelStartOk = "LLevelStart_BtOK";
inline constexpr std::string_view LevelStartNoThank = "UI_LLevelStart_BtNoThank";
inline constexpr std::string_view GoodJobGetMore = "LGoodJob_BtGetMore";
} // namespace RoundPlacements

} // namespace Dino
