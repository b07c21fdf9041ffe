// The rush: one enemy from every spawn point at once, each running to its mirrored point.
// Regular spawning goes on, and the countdown to the next frenzy restarts at once.
#include "game/play/Arena.h"
#include "game/play/FrenzyKind.h"
#include "platform/engine/Random.h"

namespace Dino {

namespace {

class CrazyDino final : public FrenzyKind {
public:
    bool BlocksSpawning() const override { return false; }

    void Prepare(FrenzyContext& c) const override {
        // A blast or the giant form helps through the rush; over a running timed bonus only
        // the blast can be taken, so it comes more often.
        const int a = Engine::Random::Range(0, 10);
        if (!c.TimedBonusRunning())
            c.ForceNextBonus(a < 5 ? BonusType::BOOM : BonusType::LEVEL_MAX, 1);
        else if (a <= 6)
            c.ForceNextBonus(BonusType::BOOM, 0.25f);
    }

    void Start(FrenzyContext& c) const override {
        // Positions first: spawning must not see a marker list that changes while it is walked.
        std::vector<glm::vec3> points;
        for (auto& p : c.spawnPoints)
            if (p) points.push_back(p->transform()->position());
        for (const glm::vec3& p : points) c.arena.SpwamEnemy(p, {-p.x, 0.0f, p.z}, 1.0f);
        c.RestartCountdown();
    }

    void End(FrenzyContext&) const override {} // its enemies are ordinary enemies
};

} // namespace

const FrenzyKind& CrazyDinoFrenzy() {
    static const CrazyDino kind;
    return kind;
}

} // namespace Dino
