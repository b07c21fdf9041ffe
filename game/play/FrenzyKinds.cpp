/*
 * Maps each FrenzyType to the object that implements it and also gives the kinds as a list, both
 * from one constexpr table. The lookup indexes the table by the enum's value instead of searching,
 * which holds only because the static_assert pins the row order at compile time. The FrenzyContext
 * helpers at the end let a kind work on the game's timers.
 */
#include "game/data/GamePlayData.h"
#include "game/play/FrenzyKind.h"
#include "game/play/GameState.h"

#include <array>

namespace Dino {

namespace {

struct Row {
    FrenzyType type;
    const FrenzyKind& (*kind)();
};

// One row per kind; the rows' order is FrenzyType's (NONE has none).
constexpr std::array kTable{
    Row{FrenzyType::CRAZY_DINO, &CrazyDinoFrenzy},
    Row{FrenzyType::METEOR_RAIN, &MeteorRainFrenzy},
    Row{FrenzyType::DINO_CIRCLE, &DinoCircleFrenzy},
    Row{FrenzyType::DINO_BOSS, &DinoBossFrenzy},
};

static_assert(
    [] {
        for (size_t i = 0; i < kTable.size(); ++i)
            if (static_cast<size_t>(kTable[i].type) != i + 1) return false;
        return true;
    }(),
    "the frenzy table follows FrenzyType, starting after NONE");

} // namespace

const FrenzyKind* FrenzyKindOf(FrenzyType type) {
    const auto index = static_cast<size_t>(type);
    // NONE and values past the table give nullptr; METEOR_RAIN has value 2 and reads row 1.
    if (index < 1 || index > kTable.size()) return nullptr;
    return &kTable[index - 1].kind();
}

const std::vector<const FrenzyKind*>& AllFrenzyKinds() {
    static const std::vector<const FrenzyKind*> all = [] {
        std::vector<const FrenzyKind*> kinds;
        for (const Row& row : kTable) kinds.push_back(&row.kind());
        return kinds;
    }();
    return all;
}

bool FrenzyContext::TimedBonusRunning() const { return game.bonusTimeCur.Running(); }

void FrenzyContext::ForceNextBonus(BonusType kind, float seconds) {
    game.fixedNextBonus = kind;
    game.bonusTimeNext.Start(seconds);
}

void FrenzyContext::RestartCountdown() { game.timeFreenzy.Start(data.tFrenzy); }

} // namespace Dino
