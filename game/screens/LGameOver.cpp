/*
 * Chooses between offering a revive and offering only a replay, then passes a single yes or no to
 * the caller. Init picks the active buttons from the revive count, and the press handlers compete
 * for onCallback: whichever empties it first has answered. Declining closes the layer before
 * calling back, whereas a granted ad calls back first and closes afterwards.
 */
#include "game/screens/LGameOver.h"
#include "game/play/GameNames.h"

#include "game/data/DatabaseController.h"
#include "game/play/GameAudio.h"
#include "game/play/GamePlayController.h"
#include "game/play/ShopAreaController.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/RemoteConfig.h"

#include <string>
#include <utility>

namespace Dino {

void LGameOver::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(goBtRevive, this, &LGameOver::BtReviveClickListener);
    BindButton(goBtNoThank, this, &LGameOver::BtCloseClickListener);
    // Replay ends the game the same way as declining: the revive is simply not on offer.
    BindButton(goBtReplay, this, &LGameOver::BtCloseClickListener);
}

void LGameOver::ShowLayer() {
    ZuLayer::ShowLayer();
    GamePlayController::PauseGame(false);
}

void LGameOver::HideLayer() {
    ZuLayer::HideLayer();
    if (ShopAreaController* shop = ShopAreaController::Instance()) shop->HideAll();
    GamePlayController::UnPauseGame();
    // Init sets these four again for the next death, so hiding them here keeps the old choice from
    // showing before it runs.
    SetActive(goReviveLast, false);
    SetActive(goBtRevive, false);
    SetActive(goBtNoThank, false);
    SetActive(goBtReplay, false);
}

void LGameOver::Init(int levelReached, int reviveCount, double totalKill, std::function<void(bool)> callback) {
    PlayGameSound("sfx_lose");
    level = levelReached;
    onCallback = std::move(callback);
    const bool rated = DatabaseController::_user && DatabaseController::_user->isShowRate;
    // Takes more than 10 kills, so exactly 10 is not enough. A missing user counts as not yet
    // rated.
    showRate = !rated && totalKill > 10;
    if (txtLevel) txtLevel->SetText("Lv." + std::to_string(level));
    SetSprite(imgShowcase.Get(), DinoIconForLevel(level));
    if (ShopAreaController* shop = ShopAreaController::Instance()) {
        const GamePlayController* controller = GamePlayController::Instance();
        if (controller && controller->_data) shop->ShowDinoUnlock(controller->_data->GetEnemyIdByLevel(level), "Die");
    }
    const int reviveMax = Kelvo::RemoteConfig::CONFIG.reviveMax;
    const bool canRevive = reviveCount < reviveMax;
    // Only the wording depends on the kills; declining answers false either way.
    if (canRevive && txtBack) txtBack->SetText(totalKill > 0 ? "NO, THANKS" : "TAP TO REPLAY");
    // With reviveMax 3, a reviveCount of 0 or 1 gives a plain offer, 2 adds the last-revive hint,
    // and 3 leaves only the replay button. With reviveMax 1 the single revive carries no hint,
    // because the limit must be at least 2.
    SetActive(goReviveLast, canRevive && reviveMax >= 2 && reviveCount == reviveMax - 1);
    SetActive(goBtRevive, canRevive);
    SetActive(goBtNoThank, canRevive);
    SetActive(goBtReplay, !canRevive);
}

void LGameOver::BtCloseClickListener() {
    // The first press hands the answer over; a second one in the closing frames does nothing.
    if (!onCallback) return;
    PlayGameSound("sfx_buttonclick");
    if (!showRate) Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(Placements::GameOverNoThanks));
    // Held in a local so that the call after Close does not depend on this object's member.
    std::function<void(bool)> answer = std::move(onCallback);
    onCallback = nullptr;
    Close();
    answer(false);
}

void LGameOver::BtReviveClickListener() {
    if (!onCallback) return;
    PlayGameSound("sfx_buttonclick");
    Engine::Ref<LGameOver> self(this);
    OfferRewarded(std::string(Placements::GameOverRevive), Kelvo::KeyValues{std::string("level_revive"), level},
                  [self]() {
                      // Declined meanwhile (or granted twice): the game has already been answered.
                      if (!self || !self->onCallback) return;
                      std::function<void(bool)> answer = std::move(self->onCallback);
                      self->onCallback = nullptr;
                      // The caller is answered before Close, so its revive work starts before this
                      // layer's HideLayer resumes the game.
                      answer(true);
                      // The callback may have removed this layer, so the reference is tested again
                      // before use.
                      if (self) self->Close();
                      Kelvo::AnalyticsManager::Log("ad_revive");
                  });
}

} // namespace Dino
