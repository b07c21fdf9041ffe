#pragma once
// The meteor rain frenzy: `maxMeteo` meteors, `timeSpwam` apart, each aimed at where the
// player stands at its launch and falling for `timeMeteoDrop` seconds, all from the side
// drawn at the start. The frenzy ends (spawning resumes, the next countdown starts) right
// after the last launch; the last meteors still fall.

#include "framework/ui/ZuObjectPoolManager.h"
#include "game/play/Arena.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Dino {

class DinoMe;

class MeteoFrenzyController : public Engine::Behaviour, public ArenaLink {
public:
    Engine::Ref<ZuSdk::ZuObjectPoolManager> meteorPool; // of MeteoItem
    float timeSpwam = 0.6f;                             // seconds between meteors
    float timeMeteoDrop = 1.2f;                         // fall time of one meteor
    int maxMeteo = 12;                                  // meteors per frenzy
    Engine::Ref<DinoMe> dinoMe;                         // the player, taken at the start
    float curTimeSpwam = 0;
    int curMeteoSpwam = 0;
    bool isLive = false;
    int xRandom = 1; // −1 or 1: the side the meteors come from in this frenzy

    template <class B>
    static void Reflect(B& b) {
        b.Field("meteorPool", &MeteoFrenzyController::meteorPool)
            .Field("timeSpwam", &MeteoFrenzyController::timeSpwam)
            .Field("timeMeteoDrop", &MeteoFrenzyController::timeMeteoDrop)
            .Field("maxMeteo", &MeteoFrenzyController::maxMeteo)
            .Field("curTimeSpwam", &MeteoFrenzyController::curTimeSpwam)
            .Field("curMeteoSpwam", &MeteoFrenzyController::curMeteoSpwam)
            .Field("isLive", &MeteoFrenzyController::isLive)
            .Field("xRandom", &MeteoFrenzyController::xRandom);
    }

    // Starts a rain aimed at the arena's player.
    void StartGame();
    // Stops launching and takes every meteor back, falling or not.
    void EndGame();

    void Update() override;

private:
    void Launch();
};

} // namespace Dino
