/*
 * Puts one yes-or-no question to the player: Init stores the bonus and the callback, and a press
 * leads to Answer, which empties the callback before calling it. A stored callback therefore marks
 * a question that is still open, and both buttons and the delayed ad grant test it first.
 */
#include "game/screens/LBonusSelect.h"
#include "game/play/GameNames.h"

#include "game/data/AssetStaticController.h"
#include "game/play/GameAudio.h"
#include "game/play/GamePlayController.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"

#include <string>
#include <utility>

namespace Dino {

void LBonusSelect::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(btOk, this, &LBonusSelect::BtOkClickListener);
    BindButton(btClose, this, &LBonusSelect::BtCloseClickListener);
}

void LBonusSelect::ShowLayer() {
    ZuLayer::ShowLayer();
    GamePlayController::PauseGame(false);
}

void LBonusSelect::HideLayer() {
    ZuLayer::HideLayer();
    GamePlayController::UnPauseGame();
}

void LBonusSelect::Init(const DataBonusRate& bonus, std::function<void(bool)> callback) {
    dataBonus = bonus;
    onCallback = std::move(callback);
    if (txtDesc) txtDesc->SetText(dataBonus.GetDesc());
    if (imgBonus) {
        const AssetStaticController* assets = AssetStaticController::Instance();
        imgBonus->sprite =
            assets ? Engine::SpriteRef(assets->GetSpriteBonus(dataBonus.bonusType)) : Engine::SpriteRef();
    }
}

// The member is cleared before the call so that the callback may run Init again; clearing it
// afterwards would wipe the new offer's callback.
void LBonusSelect::Answer(bool bought) {
    std::function<void(bool)> answer = std::move(onCallback);
    onCallback = nullptr;
    if (answer) answer(bought);
}

void LBonusSelect::BtOkClickListener() {
    if (!onCallback) return;
    PlayGameSound("sfx_buttonclick");
    // Taken at the press, so the logged name matches the bonus the ad was watched for even if Init
    // runs again before the grant.
    const std::string key(BonusTypeKey(dataBonus.bonusType));
    Engine::Ref<LBonusSelect> self(this);
    OfferRewarded(std::string(Placements::BonusSelectOk), Kelvo::KeyValues{std::string("bonus_type"), key},
                  [self, key]() {
                      // The grant can arrive after the popup is gone or was declined; it is then
                      // dropped.
                      if (!self || !self->onCallback) return;
                      self->Close();
                      Kelvo::AnalyticsManager::Log("ad_bonus_" + key);
                      self->Answer(true);
                  });
}

void LBonusSelect::BtCloseClickListener() {
    if (!onCallback) return;
    PlayGameSound("sfx_buttonclick");
    Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(Placements::BonusSelectNoThanks));
    // Close comes before the answer, so it cannot undo anything the callback opens.
    Close();
    Answer(false);
}

} // namespace Dino
