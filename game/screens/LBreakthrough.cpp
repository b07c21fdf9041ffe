/*
 * Prices and shows a level jump, then waits for one of three presses: ad, gold or decline. Init
 * stores the callback and shares UpdateLevels with later level-ups, so the levels, the price and
 * the card can change while the same question stays open. The three paths test onCallback first
 * and end in Answer, which empties it, closes the layer and then calls the caller.
 */
#include "game/screens/LBreakthrough.h"
#include "game/play/GameNames.h"

#include "game/data/DatabaseController.h"
#include "game/data/GameConfig.h"
#include "game/play/GameAudio.h"
#include "game/play/GamePlayController.h"
#include "game/play/HapticController.h"
#include "game/play/ShopAreaController.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "game/screens/ScreenNotify.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"

#include <string>
#include <utility>

namespace Dino {

void LBreakthrough::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(btOk, this, &LBreakthrough::BtOkClickListener);
    BindButton(btGold, this, &LBreakthrough::BtGoldClickListener);
    BindButton(btClose, this, &LBreakthrough::BtCloseClickListener);
}

void LBreakthrough::ShowLayer() {
    ZuLayer::ShowLayer();
    GamePlayController::PauseGame(false);
    if (HapticController* haptic = HapticController::Instance()) haptic->VibrateOne();
    PlayGameSound("sfx_dinoup");
}

void LBreakthrough::HideLayer() {
    ZuLayer::HideLayer();
    // Counterpart of ShowDinoUnlock in UpdateLevels, done before the game resumes.
    if (ShopAreaController* shop = ShopAreaController::Instance()) shop->HideAll();
    GamePlayController::UnPauseGame();
}

void LBreakthrough::Init(int reached, int offered, std::function<void(bool)> callback) {
    onCallback = std::move(callback);
    UpdateLevels(reached, offered);
}

void LBreakthrough::UpdateLevels(int reached, int offered) {
    levelCur = reached;
    levelMax = offered;
    // The price follows the offered level, not the number of levels gained: at a rate of 50, a
    // jump from 5 to 8 would cost 400, not 150.
    goldPrice = static_cast<double>(GameConfig::GOLD_BREAKTHROUGH_RATE * static_cast<float>(levelMax));
    if (txtLevel) txtLevel->SetText("LV." + std::to_string(levelCur) + "  ->  LV." + std::to_string(levelMax));
    if (txtGoldPrice) txtGoldPrice->SetText(FormatF0(goldPrice));
    SetSprite(imgShowcase.Get(), DinoIconForLevel(levelMax));
    // The model display needs both the shop area and the controller's data; without them the texts
    // and the card are still updated.
    if (ShopAreaController* shop = ShopAreaController::Instance()) {
        const GamePlayController* controller = GamePlayController::Instance();
        if (controller && controller->_data)
            shop->ShowDinoUnlock(controller->_data->GetEnemyIdByLevel(levelMax), "Move");
    }
}

void LBreakthrough::Answer(bool bought) {
    std::function<void(bool)> answer = std::move(onCallback);
    onCallback = nullptr;
    // Closing before the callback keeps this Close from acting on a layer the callback may have
    // opened again.
    Close();
    if (answer) answer(bought);
}

void LBreakthrough::BtCloseClickListener() {
    if (!onCallback) return;
    PlayGameSound("sfx_buttonclick");
    Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(Placements::BreakthroughNoThanks));
    Answer(false);
}

void LBreakthrough::BtOkClickListener() {
    if (!onCallback) return;
    PlayGameSound("sfx_buttonclick");
    Engine::Ref<LBreakthrough> self(this);
    // The key values hold the level offered at the press; an UpdateLevels before the grant does
    // not alter them.
    OfferRewarded(std::string(Placements::BreakthroughOk),
                  Kelvo::KeyValues{std::string("level_breakthrough"), levelMax}, [self]() {
                      if (!self || !self->onCallback) return;
                      self->Answer(true);
                      Kelvo::AnalyticsManager::Log("ad_breakthrough");
                  });
}

void LBreakthrough::BtGoldClickListener() {
    if (!onCallback) return;
    PlayGameSound("sfx_buttonclick");
    DatabaseController* store = DatabaseController::Instance();
    // A balance equal to the price is enough: 400 gold passes for a price of 400, while 399 gives
    // the toast. That branch leaves onCallback in place, so the offer stays open for another
    // press. A missing store or user is treated like too little gold.
    if (!store || !DatabaseController::_user || DatabaseController::_user->gold < goldPrice) {
        NotifyError(kToastNotEnoughGold);
        return;
    }
    // Charged before Answer, because the callback could start another offer and so replace
    // goldPrice.
    store->UpdateGold(-goldPrice);
    Answer(true);
    Kelvo::AnalyticsManager::Log("gold_breakthrough");
}

} // namespace Dino
