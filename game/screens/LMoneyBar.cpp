#include "game/screens/LMoneyBar.h"

#include "game/data/DatabaseController.h"
#include "game/data/GameEvents.h"
#include "game/screens/ScreenHelpers.h"
#include "platform/tween/EventChannel.h"

namespace Dino {

void LMoneyBar::ShowGold(double gold) {
    if (txtGold) txtGold->SetText(FormatF0(gold));
}

void LMoneyBar::ShowLayer() {
    ZuLayer::ShowLayer();
    StopListening(); // shown twice without a hide: one listener still
    Engine::Ref<LMoneyBar> self(this);
    goldListener_ =
        Engine::EventChannel::AddListener(static_cast<int>(GameEvent::GoldChanged), [self](const Engine::Event& e) {
            double gold = 0;
            if (LMoneyBar* bar = self.Get(); bar && e.TryGetDouble(gold)) bar->ShowGold(gold);
        });
    if (DatabaseController::_user) ShowGold(DatabaseController::_user->gold);
}

void LMoneyBar::HideLayer() {
    ZuLayer::HideLayer();
    StopListening();
}

void LMoneyBar::OnDestroy() {
    // Destroyed while shown (the scene unloads): the channel outlives the layer.
    StopListening();
    ZuLayer::OnDestroy();
}

void LMoneyBar::StopListening() {
    if (goldListener_ != 0) Engine::EventChannel::RemoveListener(goldListener_);
    goldListener_ = 0;
}

} // namespace Dino
