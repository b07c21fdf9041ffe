// The meteor rain (MeteoFrenzyController): spawning stops, a shield pickup is offered ahead.
#include "game/play/Arena.h"
#include "game/play/FrenzyKind.h"
#include "game/play/MeteoFrenzyController.h"

namespace Dino {

namespace {

class MeteorRain final : public FrenzyKind {
public:
    bool BlocksSpawning() const override { return true; }

    void Prepare(FrenzyContext& c) const override {
        // A running timed bonus is left alone; otherwise the shield is the next pickup, due in a
        // quarter of a second.
        if (!c.TimedBonusRunning()) c.ForceNextBonus(BonusType::IMMORTAL, 0.25f);
    }

    void Start(FrenzyContext& c) const override {
        // Without a controller there is no rain to wait for, so the frenzy is reported over at
        // once.
        if (MeteoFrenzyController* rain = c.meteor.Get())
            rain->StartGame();
        else
            c.arena.FrenzyEnded();
    }

    void End(FrenzyContext& c) const override {
        // Also called for a rain that never began.
        if (MeteoFrenzyController* rain = c.meteor.Get()) rain->EndGame();
    }
};

} // namespace

const FrenzyKind& MeteorRainFrenzy() {
    static const MeteorRain kind;
    return kind;
}

} // namespace Dino
