/*
 * Carries out what follows a finished round: crediting gold, then opening the ranking or, failing
 * that, preparing the next game.
 */
#include "game/screens/RoundRewards.h"

#include "framework/ui/ZuLayerController.h"
#include "game/play/GamePlayController.h"
#include "game/screens/LMoney.h"
#include "game/screens/LRank.h"
#include "game/play/GameNames.h"
#include "platform/engine/Log.h"

#include <string>

namespace Dino {

void PayGold(double amount) {
    // Written as a negation so that NaN is turned away along with zero and negative amounts.
    if (!(amount > 0)) return;
    LMoney::AddMoney(amount, {}); // credits at once; the coins fly over whatever is shown
}

void ShowRankNew() {
    ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance();
    // A missing layer controller, a layer that did not open and a layer of another type all end as
    // null and share the fallback below.
    if (auto* rank = layers ? dynamic_cast<LRank*>(layers->ShowLayer(std::string(Layers::Rank))) : nullptr) {
        rank->RankNew();
        return;
    }
    Engine::Log::Warning("results: no ranking screen; preparing the next game");
    if (GamePlayController* controller = GamePlayController::Instance()) controller->PrepareGame(false);
}

} // namespace Dino
