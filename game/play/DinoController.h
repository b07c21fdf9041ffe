#pragma once
// DinoController: pools of dinosaur models, one ZuObjectPoolManager per character id, created
// on demand and never destroyed while the scene lives. A model is the template
// "Dino/Dino<id>" (or "Dino/Dino1001" when that id has none) with a SubCharactor added.

#include "framework/ui/ZuObjectPoolManager.h"
#include "game/play/SubCharactor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <map>
#include <vector>

namespace Dino {

class DinoController : public Engine::Behaviour {
public:
    std::map<int, Engine::Ref<ZuSdk::ZuObjectPoolManager>> dinoPools; // by character id
    // Walking speed of each species (index = species id − 1); species past the end walk at
    // `defaultSpeed`. Special looks walk like their plain species.
    std::vector<float> speeds;
    float defaultSpeed = 1.5f;

    template <class B>
    static void Reflect(B& b) {
        b.Field("speeds", &DinoController::speeds).Field("defaultSpeed", &DinoController::defaultSpeed);
    }

    // A pool of 2 models for every id of the list that has none yet (ids below 1000 mean + 1000).
    void InitModelPools(const std::vector<int>& dinoIds);
    void InitItemPool(int dinoID, int amount);
    // A model of that id (created with its pool when missing), not yet placed; nullptr only
    // when not even the fallback template loads.
    SubCharactor* BorrowDino(int dinoID);
    // Back to the pool of its id; nothing when there is none.
    void GiveBackDino(SubCharactor* dinoModel);

    // `dinoID` + 1000 when below 1000.
    static int NormalisedId(int dinoID) { return dinoID < 1000 ? dinoID + 1000 : dinoID; }
    float SpeedOf(int characterId) const;
};

} // namespace Dino
