// The boss (DinoMax1): spawning stops, a shield pickup is offered ahead.
#include "game/play/Arena.h"
#include "game/play/DinoMax1.h"
#include "game/play/FrenzyKind.h"

namespace Dino {

namespace {

class DinoBoss final : public FrenzyKind {
public:
    bool BlocksSpawning() const override { return true; }

    void Prepare(FrenzyContext& c) const override {
        // A timed bonus already running is left alone, and then no shield is forced.
        if (!c.TimedBonusRunning()) c.ForceNextBonus(BonusType::IMMORTAL, 0.25f);
    }

    void Start(FrenzyContext& c) const override {
        if (DinoMax1* boss = c.boss.Get())
            boss->StartGame(c.special5Pos, c.xBorder);
        else
            c.arena.FrenzyEnded();
    }

    void End(FrenzyContext& c) const override {
        // Called at game end for every kind, even if the boss never entered.
        if (DinoMax1* boss = c.boss.Get()) boss->EndGame(false);
    }
};

} // namespace

const FrenzyKind& DinoBossFrenzy() {
    static const DinoBoss kind;
    return kind;
}

} // namespace Dino
