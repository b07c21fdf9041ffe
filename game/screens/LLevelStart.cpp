/*
 * Puts one start level on offer and turns the answer into a game start. Init stores the level and
 * clears answered_, which both buttons test. Accepting goes through a rewarded ad, declining
 * through an interstitial, and both end in Start, which sets answered_ again, so one Init leads to
 * at most one start.
 */
#include "game/screens/LLevelStart.h"

#include "game/play/GameAudio.h"
#include "game/play/GamePlayController.h"
#include "game/play/HapticController.h"
#include "game/play/ShopAreaController.h"
#include "game/screens/RewardedOffer.h"
#include "game/play/GameNames.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"

#include <string>

namespace Dino {

void LLevelStart::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(btOk, this, &LLevelStart::BtOkClickListener);
    BindButton(btClose, this, &LLevelStart::BtCloseClickListener);
}

void LLevelStart::ShowLayer() {
    ZuLayer::ShowLayer();
    if (HapticController* haptic = HapticController::Instance()) haptic->VibrateOne();
}

void LLevelStart::HideLayer() {
    ZuLayer::HideLayer();
    // Init puts the model on the stage, not ShowLayer, so showing the layer again takes a new Init
    // to bring it back.
    if (UIStageView* view = stageView.Get()) view->Hide();
}

void LLevelStart::Init(int startLevel) {
    level = startLevel;
    answered_ = false;
    if (txtLevel) txtLevel->SetText("Level " + std::to_string(level));
    // The model on the stage when there is one, else the species' icon.
    const GamePlayController* controller = GamePlayController::Instance();
    UIStageView* view = stageView.Get();
    const bool staged = view && ShopAreaController::Instance() && controller && controller->_data;
    if (staged) view->Show(controller->_data->GetEnemyIdByLevel(level), "Move");
    SetSprite(imgShowcase.Get(), staged ? std::string() : DinoIconForLevel(level));
}

void LLevelStart::Start(int startLevel, std::string_view sound) {
    // Set first, so an ad callback still pending finds the offer answered and does nothing.
    answered_ = true;
    Close();
    PlayGameSound(sound);
    if (GamePlayController* controller = GamePlayController::Instance()) controller->StartGame(startLevel);
}

void LLevelStart::BtOkClickListener() {
    if (answered_) return;
    PlayGameSound("sfx_buttonclick");
    Engine::Ref<LLevelStart> self(this);
    // Copied because a new Init can change level while the ad runs: if 8 was offered and level is
    // now 5, the grant for 8 is dropped.
    const int offered = level;
    OfferRewarded(std::string(Placements::LevelStartOk), Kelvo::KeyValues{std::string("level_start"), offered},
                  [self, offered] {
                      LLevelStart* layer = self.Get();
                      // Declined meanwhile, or the offer was replaced: nothing more to start.
                      if (!layer || layer->answered_ || layer->level != offered) return;
                      layer->Start(offered, "sfx_win");
                      Kelvo::AnalyticsManager::Log("ad_levelstart");
                  });
}

void LLevelStart::BtCloseClickListener() {
    if (answered_) return;
    PlayGameSound("sfx_buttonclick");
    Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(Placements::LevelStartNoThanks));
    // Follows the interstitial call directly, without a callback, so the start doesn't depend on
    // how the ad ends.
    Start(1, "");
}

} // namespace Dino
