/*
 * Runs the in-game unlock popup from one piece of state, idChar, which LoadChar sets and the ad
 * handler reads. LoadChar reads the stored progress, fills the pictures and texts, starts the fill
 * tween and picks which buttons are offered. The handlers then finish through Close, with an ad or
 * interstitial request on the way. Hiding the layer undoes what showing and loading did: the tween
 * is cancelled, the buttons are switched off and the game is unpaused.
 */
#include "game/screens/LUnlockChar.h"
#include "game/play/GameNames.h"

#include "game/data/DatabaseController.h"
#include "game/play/GameAudio.h"
#include "game/play/GamePlayController.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "platform/tween/Tween.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"

#include <algorithm>

namespace Dino {

void LUnlockChar::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(goBtUnlockAds, this, &LUnlockChar::BtUnlockAdClickListener);
    BindButton(goBtUnlockNomal, this, &LUnlockChar::BtUnlockClickListener);
    BindButton(goBtNoThank, this, &LUnlockChar::BtCloseClickListener);
}

void LUnlockChar::ShowLayer() {
    ZuLayer::ShowLayer();
    GamePlayController::PauseGame(false);
}

void LUnlockChar::HideLayer() {
    ZuLayer::HideLayer();
    // The tween ignores the time scale, so it would keep running on the hidden image unless
    // cancelled here.
    if (fill_.IsActive()) Engine::Tween::Cancel(fill_.id());
    SetActive(goBtUnlockAds, false);
    SetActive(goBtUnlockNomal, false);
    SetActive(goBtNoThank, false);
    GamePlayController::UnPauseGame();
}

void LUnlockChar::LoadChar(int id, const DataCharactor& skinData) {
    idChar = id;
    const GamePlayController* controller = GamePlayController::Instance();
    // The row passed in is the fallback when there is no controller, no tables or no entry for
    // this id.
    const DataCharactor* tableRow =
        controller && controller->_data ? controller->_data->GetCharactorDataById(idChar) : nullptr;
    const DataCharactor& row = tableRow ? *tableRow : skinData;
    const UserSkin* skin = DatabaseController::_user ? DatabaseController::_user->GetUserSkinById(idChar) : nullptr;
    const double percent = skin ? skin->percent : 0.0;

    if (imgChar) {
        imgChar->sprite = Engine::SpriteRef(row.icon);
        imgChar->SetNativeSize();
    }
    if (imgCharBlack) {
        imgCharBlack->sprite = Engine::SpriteRef(row.icon);
        if (imgChar) {
            auto* from = dynamic_cast<Engine::RectTransform*>(imgChar->transform());
            auto* to = dynamic_cast<Engine::RectTransform*>(imgCharBlack->transform());
            // Both images must have the same size, or the partial fill would not line up with the
            // character underneath.
            if (from && to) to->sizeDelta = from->sizeDelta;
        }
    }
    if (txtBonusExp) txtBonusExp->SetText("+" + FormatNumber(row.bonusExpBase) + "% EXP");
    if (txtPercent) txtPercent->SetText(FormatNumber(percent) + "%");

    if (fill_.IsActive()) Engine::Tween::Cancel(fill_.id());
    if (imgCharBlack) {
        // The stored percent already includes this gain, so subtracting it gives the earlier
        // value: 60 stored with percentPer 20 fills from 0.4 to 0.6.
        const float from = static_cast<float>((percent - skinData.percentPer) / 100.0);
        const float to = static_cast<float>(percent / 100.0);
        // Progress may pass 100: 110 stored gives a target of 1.1, and the completion callback
        // settles the fill at 1.0.
        const float end = std::min(to, 1.0f);
        Engine::Ref<Engine::Image> image = imgCharBlack;
        image->fillAmount = from;
        fill_ = Engine::Tween::Value(from, to, 0.5f,
                                     [image](float v) {
                                         if (image) image->fillAmount = v;
                                     })
                    .SetIgnoreTimeScale()
                    .SetLink(image.Get())
                    .OnComplete([image, end] {
                        if (image) image->fillAmount = end;
                    });
    }
    // Below 100 the ad and decline buttons show together; from 100 on only the plain unlock button
    // does.
    SetActive(goBtUnlockAds, percent < 100);
    SetActive(goBtNoThank, percent < 100);
    SetActive(goBtUnlockNomal, percent >= 100);
}

void LUnlockChar::BtUnlockAdClickListener() {
    PlayGameSound("sfx_buttonclick");
    // Copied because the ad answers later, when idChar may already hold another character.
    const int id = idChar;
    Engine::Ref<LUnlockChar> self(this);
    OfferRewarded(std::string(Placements::UnlockCharByAd), [self, id]() {
        // The save is changed before the running game reloads its bonuses, so the unlock is
        // already stored by then.
        if (DatabaseController* store = DatabaseController::Instance()) store->UpdateSkin(id, 100);
        if (GamePlayController* controller = GamePlayController::Instance()) controller->LoadExpBonusAll();
        if (self) self->Close();
        Kelvo::AnalyticsManager::Log("ad_unlockskin");
    });
}

// Writes nothing to the save: this button is shown only once the stored progress has reached 100.
void LUnlockChar::BtUnlockClickListener() {
    PlayGameSound("sfx_buttonclick");
    Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(Placements::UnlockCharByGold));
    if (GamePlayController* controller = GamePlayController::Instance()) controller->LoadExpBonusAll();
    Close();
}

void LUnlockChar::BtCloseClickListener() {
    PlayGameSound("sfx_buttonclick");
    Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(Placements::UnlockCharNoThanks));
    Close();
}

} // namespace Dino
