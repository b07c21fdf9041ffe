/*
 * Runs one bonus button of the HUD from offer to reward. ShowBonus stores a row and activates the
 * object, and a press copies that row into the ad's callback. When the ad is granted, the callback
 * takes the offer off the HUD if it still stands, applies the copied row through the gameplay
 * controller and logs it.
 */
#include "game/screens/UILGamePlayBonusItem.h"
#include "game/play/GameNames.h"

#include "game/data/AssetStaticController.h"
#include "game/play/GameAudio.h"
#include "game/play/GamePlayController.h"
#include "game/screens/LGamePlay.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/ScreenHelpers.h"
#include "framework/ui/ZuLayerController.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"

namespace Dino {

void UILGamePlayBonusItem::Awake() {
    // Guards against a second listener, which would ask for two ads per press. The flag is set
    // only once a button is found, so an earlier failed call does not block a later one.
    if (bound_) return;
    if (!btBonus) btBonus = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
    if (!btBonus) return;
    bound_ = true;
    Engine::Ref<UILGamePlayBonusItem> self(this);
    btBonus->onClick.AddListener([self] {
        if (self) self->BtBonusClickListener();
    });
}

void UILGamePlayBonusItem::ShowBonus(const DataBonusRate& dBonus) {
    dataBonus = dBonus;
    if (imgBonus) {
        const AssetStaticController* assets = AssetStaticController::Instance();
        imgBonus->sprite = assets ? Engine::SpriteRef(assets->GetSpriteBonus(dBonus.bonusType)) : Engine::SpriteRef();
    }
    // Set on each show, because the same button is reused for different bonus types and the badge
    // would otherwise linger.
    SetActive(goBonusX2, dBonus.bonusType == BonusType::EXP_X2);
    gameObject()->SetActive(true);
}

void UILGamePlayBonusItem::HideBonus() {
    dataBonus.reset();
    gameObject()->SetActive(false);
}

bool UILGamePlayBonusItem::InUse() const { return gameObject()->activeSelf(); }

// Activity is checked as well as the row, so an object deactivated by other means than HideBonus
// reports no offer.
std::optional<DataBonusRate> UILGamePlayBonusItem::OfferedBonus() const { return InUse() ? dataBonus : std::nullopt; }

void UILGamePlayBonusItem::BtBonusClickListener() {
    if (!dataBonus) return;
    PlayGameSound("sfx_buttonclick");
    // A copy, since HideBonus may reset dataBonus before the ad answers.
    const DataBonusRate row = *dataBonus;
    const std::string key(BonusTypeKey(row.bonusType));
    Engine::Ref<UILGamePlayBonusItem> self(this);
    OfferRewarded(std::string(Placements::HudBonusOffer), Kelvo::KeyValues{std::string("bonus_type"), key},
                  [self, row, key]() {
                      // The captured row, not dataBonus: the offer may have been withdrawn meanwhile.
                      ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance();
                      if (LGamePlay* hud = layers ? layers->GetLayer<LGamePlay>() : nullptr) {
                          // The button may have been freed or refilled while the ad played. If it
                          // now offers another type, that newer offer must stay on the HUD.
                          if (self && self->dataBonus && self->dataBonus->bonusType == row.bonusType)
                              hud->RemoveBonusAd(self.Get());
                      }
                      // Outside the HUD check on purpose: the bonus is granted even if the button
                      // or the whole HUD has gone.
                      if (GamePlayController* controller = GamePlayController::Instance()) controller->EatBonus(row);
                      Kelvo::AnalyticsManager::Log("ad_bonus_gameplay_" + key);
                  });
}

} // namespace Dino
