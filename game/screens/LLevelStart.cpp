#include "game/screens/LLevelStart.h"

#include "game/play/GameAudio.h"
#include "game/play/GamePlayController.h"
#include "game/play/HapticController.h"
#include "game/play/ShopAreaController.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/RoundNames.h"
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
    if (ShopAreaController* shop = ShopAreaController::Instance()) shop->HideAll();
}

void LLevelStart::Init(int startLevel) {
    level = startLevel;
    answered_ = false;
    if (txtLevel) txtLevel->SetText("Level " + std::to_string(level));
    SetSprite(imgShowcase.Get(), DinoIconForLevel(level));
    const GamePlayController* controller = GamePlayController::Instance();
    ShopAreaController* shop = ShopAreaController::Instance();
    if (shop && controller && controller->_data)
        shop->ShowDinoUnlock(controller->_data->GetEnemyIdByLevel(level), "Move");
}

void LLevelStart::Start(int startLevel, std::string_view sound) {
    answered_ = true;
    Close();
    PlayGameSound(sound);
    if (GamePlayController* controller = GamePlayController::Instance()) controller->StartGame(startLevel);
}

void LLevelStart::BtOkClickListener() {
    if (answered_) return;
    PlayGameSound("sfx_buttonclick");
    Engine::Ref<LLevelStart> self(this);
    const int offered = level;
    OfferRewarded(std::string(RoundPlacements::LevelStartOk), Kelvo::KeyValues{std::string("level_start"), offered},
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
    Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(RoundPlacements::LevelStartNoThank));
    Start(1, "");
}

} // namespace Dino
