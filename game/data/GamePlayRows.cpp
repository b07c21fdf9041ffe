#include "game/data/GamePlayRows.h"

#include <cmath>
#include <cstdio>

namespace Dino {
namespace {

float EntryOrLast(const std::vector<float>& list, int index) {
    if (list.empty()) return 0;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return list.back();
    return list[static_cast<size_t>(index)];
}

} // namespace

std::string DataBonusRate::GetDesc() const {
    if (!(time > 0)) return desc;
    // std::round rounds halves away from zero, as the "F0" format does; printf's %.0f would
    // round 2.5 to even ("2").
    char number[64];
    std::snprintf(number, sizeof number, "%.0f", std::round(static_cast<double>(time)));
    std::string out;
    out.reserve(desc.size() + 8);
    for (size_t at = 0; at < desc.size();) {
        if (desc.compare(at, 3, "{0}") == 0) {
            out += number;
            at += 3;
        } else {
            out.push_back(desc[at++]);
        }
    }
    return out;
}

// In floats: `level - 1` in ints overflows for the lowest level a damaged save could hold.
float DataCharactor::GetExpBonus(int level) const { return bonusExpBase + kBonusExp * (static_cast<float>(level) - 1); }

float DataCharactor::GetPriceUpgrade(int level) const { return priceBase + kPrice * static_cast<float>(level); }

float DataTree::GetPrice(int index) const { return EntryOrLast(prices, index); }
float DataTree::GetReward(int index) const { return EntryOrLast(rewards, index); }
float DataTree::GetTime(int index) const { return EntryOrLast(times, index); }

} // namespace Dino
