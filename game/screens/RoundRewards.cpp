#include "game/screens/RoundRewards.h"

#include "framework/ui/ZuLayerController.h"
#include "game/data/DatabaseController.h"
#include "game/play/GamePlayController.h"
#include "game/screens/RoundNames.h"
#include "platform/engine/Log.h"

#include <string>

namespace Dino {

void PayGold(double amount) {
    if (!(amount > 0)) return;
    if (DatabaseController* db = DatabaseController::Instance()) db->UpdateGold(amount);
}

void ShowRankNew() {
    ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance();
    if (layers && layers->ShowLayer(std::string(RoundLayers::Rank))) return;
    Engine::Log::Warning("results: no ranking screen; preparing the next game");
    if (GamePlayController* controller = GamePlayController::Instance()) controller->PrepareGame(false);
}

} // namespace Dino
