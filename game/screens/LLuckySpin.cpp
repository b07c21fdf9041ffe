/*
 * Runs the pre-game wheel: StartSpin picks the winning segment first, then turns the wheel to it,
 * and a delayed call leads to OpenLevelStart, which offers the level won. Declining goes straight
 * to a game at level 1. Busy guards both ways out, reading closing_, the wheel's own spinning flag
 * and the pending levelStartCall_, so one showing gives one answer. ShowLayer clears closing_ for
 * the next showing, and HideLayer drops a call still waiting.
 */
#include "game/screens/LLuckySpin.h"

#include "framework/ui/ZuLayerController.h"
#include "game/data/DatabaseController.h"
#include "game/play/GameAudio.h"
#include "game/play/GamePlayController.h"
#include "game/screens/LLevelStart.h"
#include "game/play/GameNames.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "game/screens/SpinChoice.h"
#include "platform/engine/Extensions.h"
#include "platform/engine/Log.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/RemoteConfig.h"

#include <string>

namespace Dino {

void LLuckySpin::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(goBtSpin, this, &LLuckySpin::BtSpinClickListener);
    BindButton(goNothank, this, &LLuckySpin::BtCloseClickListener);
    LoadSegments();
}

void LLuckySpin::ShowLayer() {
    ZuLayer::ShowLayer();
    SetActive(goBtSpin, true);
    SetActive(goNothank, true);
    SetActive(goBtSpinDisable, false);
    closing_ = false;
}

void LLuckySpin::HideLayer() {
    ZuLayer::HideLayer();
    // Without this, a layer hidden during the delay would still open the level offer afterwards.
    // Emptying the handle also makes Busy false again.
    StopSequence(levelStartCall_);
    levelStartCall_ = {};
}

void LLuckySpin::LoadSegments() {
    for (size_t k = 0; k < prizes.size(); ++k) {
        if (k < txtSegments.size() && txtSegments[k]) txtSegments[k]->SetText("Lv." + std::to_string(prizes[k]));
        if (k < imgSegments.size()) SetSprite(imgSegments[k].Get(), DinoIconForLevel(prizes[k]));
    }
}

// The three terms follow each other: the wheel turns, the delay runs, the layer closes.
bool LLuckySpin::Busy() const { return closing_ || (spinWheel && spinWheel->spinning) || bool(levelStartCall_); }

void LLuckySpin::StartSpin() {
    if (Busy() || !spinWheel) return;
    SetActive(goNothank, false);
    SetActive(goBtSpin, false);
    SetActive(goBtSpinDisable, true);
    const double totalKill = DatabaseController::_user ? DatabaseController::_user->totalKill : 0;
    // The result is fixed here, before the wheel moves; the animation only has to end on it.
    spinIndex = ChooseSpinSegment(prizeRates, totalKill, Kelvo::RemoteConfig::CONFIG.frenzyUnlock, RandomSpinDraw());
    Engine::Ref<LLuckySpin> self(this);
    spinWheel->StartSpin(spinIndex, [self] {
        LLuckySpin* spin = self.Get();
        if (!spin) return;
        PlayGameSound("sfx_reward");
        // Keeping the handle holds Busy true through the delay, when the wheel no longer spins.
        spin->levelStartCall_ = Engine::Extensions::StartDelayIgnoreUnscaleAction(spin, kLevelStartDelay, [self] {
            if (LLuckySpin* s = self.Get()) s->OpenLevelStart();
        });
    });
}

void LLuckySpin::OpenLevelStart() {
    levelStartCall_ = {};
    closing_ = true;
    Close();
    // With prizes {1, 5, 10}, index 2 gives level 10, while index 3 is out of range and falls back
    // to level 1.
    const int level = spinIndex >= 0 && size_t(spinIndex) < prizes.size() ? prizes[size_t(spinIndex)] : 1;
    ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance();
    auto* offer =
        layers ? dynamic_cast<LLevelStart*>(layers->ShowLayer(std::string(Layers::LevelStart))) : nullptr;
    if (offer) {
        offer->Init(level);
        return;
    }
    // Without the offer the game starts at once, as a declined offer would.
    Engine::Log::Warning("lucky spin: no LLevelStart; the game starts at level 1");
    if (GamePlayController* controller = GamePlayController::Instance()) controller->StartGame(1);
}

void LLuckySpin::BtSpinClickListener() {
    if (Busy()) return;
    PlayGameSound("sfx_buttonclick");
    PlayGameSound("sfx_spining");
    StartSpin();
}

void LLuckySpin::BtCloseClickListener() {
    if (Busy()) return;
    PlayGameSound("sfx_buttonclick");
    Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(Placements::SpinNoThanks));
    // Set before Close, so that a second press finds the layer busy and cannot start another game.
    closing_ = true;
    Close();
    if (GamePlayController* controller = GamePlayController::Instance()) controller->StartGame(1);
}

} // namespace Dino
