/*
 * Keeps the gold counter's text and opacity up to date. While shown it listens for gold changes
 * and writes each new total; separately, Update moves the group's alpha towards what Wanted says
 * for the current frame. Showing the layer reads the stored gold once and snaps the opacity, and
 * hiding or destroying it removes the listener.
 */
#include "game/screens/LMoneyBar.h"

#include "framework/ui/ZuLayerController.h"
#include "game/data/DatabaseController.h"
#include "game/data/GameEvents.h"
#include "game/play/DeveloperUi.h"
#include "game/play/GamePlayScreens.h"
#include "game/screens/LMoney.h"
#include "game/screens/ScreenHelpers.h"
#include "platform/engine/Time.h"
#include "platform/tween/EventChannel.h"

#include <algorithm>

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
    // Events only report later changes, so the current total has to be read once here.
    if (DatabaseController::_user) ShowGold(DatabaseController::_user->gold);
    // Opened over a running game: no fade from the last opacity.
    SnapToWanted();
}

void LMoneyBar::SnapToWanted() {
    if (groupBar) groupBar->SetAlpha(Wanted() ? 1.0f : 0.0f);
}

bool LMoneyBar::Wanted() {
    if (DeveloperUi::HidesUi()) return false;
    const ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance();
    if (!layers) return true;
    // An open LMoney wins over the HUD, so coins have a visible counter to land on.
    return layers->GetLayer<LMoney>() || !layers->GetLayer<GamePlayHud>();
}

void LMoneyBar::Update() {
    Engine::CanvasGroup* group = groupBar.Get();
    if (!group) return;
    const float target = Wanted() ? 1.0f : 0.0f;
    // Exact comparison works because the clamping below ends on precisely 0 or 1.
    if (group->alpha == target) return;
    // With 0.2 s of fade, a 0.05 s frame moves alpha by 0.25. A fade time of 0 or less jumps in
    // one step and avoids the division.
    const float step = fadeSeconds > 0 ? Engine::Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    group->SetAlpha(group->alpha < target ? std::min(target, group->alpha + step)
                                          : std::max(target, group->alpha - step));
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
    // 0 stands for no listener, which makes a repeated call harmless, as when OnDestroy follows
    // HideLayer.
    goldListener_ = 0;
}

} // namespace Dino
