// The portal (DinoCircleFrenzyController): spawning stops while it sends its enemies.
#include "game/play/Arena.h"
#include "game/play/DinoCircleFrenzyController.h"
#include "game/play/FrenzyKind.h"

namespace Dino {

namespace {

class DinoCircle final : public FrenzyKind {
public:
    bool BlocksSpawning() const override { return true; }

    // Nothing is forced ahead of the portal, unlike the boss with its shield.
    void Prepare(FrenzyContext&) const override {}

    void Start(FrenzyContext& c) const override {
        if (DinoCircleFrenzyController* portal = c.circle.Get())
            portal->StartGame(c.special5Pos);
        else
            c.arena.FrenzyEnded();
    }

    void End(FrenzyContext& c) const override {
        if (DinoCircleFrenzyController* portal = c.circle.Get()) portal->EndGame(false);
    }
};

} // namespace

const FrenzyKind& DinoCircleFrenzy() {
    // One shared instance is enough because the kind holds no state.
    static const DinoCircle kind;
    return kind;
}

} // namespace Dino
