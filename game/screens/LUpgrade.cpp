/*
 * Pages through the characters and sells unlocks and upgrades for the one shown. LoadChar is the
 * centre: it turns idChar, the table row and the save entry into texts, buttons and the pending
 * offer held in nextLevel and goldPrice. The upgrade handlers spend that offer, write the save
 * through DatabaseController and call LoadTotal and LoadChar again, so the screen always follows
 * stored data. Ad rewards arrive in callbacks that write the save first and touch the screen only
 * while the layer is active.
 */
#include "game/screens/LUpgrade.h"

#include "game/data/DatabaseController.h"
#include "game/data/GamePlayRows.h"
#include "game/play/GameAudio.h"
#include "game/play/GameNames.h"
#include "game/play/GamePlayController.h"
#include "game/play/ObjectActive.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "game/screens/ScreenNotify.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Dino {
namespace {

// Paging wraps at these fixed ids: the plain looks, then the special ones.
constexpr int kPlainLast = 1011;
// The special looks sit in a separate id block, so paging has to jump over the gap between 1011
// and 2001.
constexpr int kSpecialFirst = 2001;
constexpr int kSpecialLast = 2011;

// Tests the block and not whether a character exists: 1000 and 1012 count as plain, which the
// wrapping in Back and Next relies on.
bool IsPlainLook(int id) { return id >= 1000 && id <= 1999; }

std::string Upper(std::string text) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII bytes.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A text that is not set is skipped, so callers need no check of their own.
void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

} // namespace

void LUpgrade::StartLayer() {
    ZuLayer::StartLayer();
    BindButton(goBtUnlockAds, this, &LUpgrade::BtUnlockAdClickListener);
    BindButton(goBtUpgradeAds, this, &LUpgrade::BtUpgradeAdClickListener);
    BindButton(goBtUpgradeGold, this, &LUpgrade::BtUpgradeGoldClickListener);
    BindButton(goBtBack, this, &LUpgrade::BtBackClickListener);
    BindButton(goBtNext, this, &LUpgrade::BtNextClickListener);
    BindButton(btClose, this, &LUpgrade::BtCloseClickListener);
}

void LUpgrade::ShowLayer() {
    ZuLayer::ShowLayer();
    isRewarded = false;
    // Must come before LoadChar, which would find no row for the initial 0 and show an empty
    // offer.
    if (idChar < 1000) idChar = kFirstChar;
    LoadTotal();
    LoadChar();
}

void LUpgrade::HideLayer() {
    ZuLayer::HideLayer();
    if (UIStageView* view = stageView.Get()) view->Hide();
}

// The pointer refers into the controller's tables and is not owned here; it is null without a
// controller, without tables or for an unknown id.
const DataCharactor* LUpgrade::Row(int id) {
    const GamePlayController* controller = GamePlayController::Instance();
    return controller && controller->_data ? controller->_data->GetCharactorDataById(id) : nullptr;
}

void LUpgrade::LoadTotal() {
    const GamePlayController* controller = GamePlayController::Instance();
    // Without a controller the total reads as 0.
    const float total = controller ? controller->GetTotalBonusExp() : 0.0f;
    SetText(txtBonusExpTotal, "Total: +" + FormatF0(total) + "% EXP");
}

void LUpgrade::ShowStage(int id, bool gray) {
    UIStageView* view = stageView.Get();
    if (!view) return;
    view->Show(id, "Move");
    view->SetGray(gray);
}

void LUpgrade::LoadChar() {
    // Cleared before any early return, so a missing row or a locked character leaves nextLevel at
    // 0, the value on which both upgrade handlers refuse to act.
    goldPrice = 0;
    nextLevel = 0;
    const DataCharactor* row = Row(idChar);
    if (!row) {
        // Tables without this character (or no tables at all): nothing to offer.
        Engine::Log::Warning("LUpgrade: character " + std::to_string(idChar) + " has no row in the tuning tables");
        SetActive(goBtUnlockAds, false);
        SetActive(goBtUpgradeAds, false);
        SetActive(goBtUpgradeGold, false);
        SetActive(goMaxed, false);
        SetActive(goBonusLevel, false);
        if (UIStageView* view = stageView.Get()) view->Hide();
        return;
    }
    const UserSkin* skin = DatabaseController::_user ? DatabaseController::_user->GetUserSkinById(idChar) : nullptr;
    SetText(txtName, Upper(row->charName));
    // A character with no save entry counts as locked at 0%; past this check skin is known to be
    // non-null.
    const bool locked = !skin || skin->percent < 100;
    ShowStage(row->id, locked);
    if (locked) {
        const double percent = skin ? skin->percent : 0.0;
        SetText(txtBonusExp, "+" + FormatF0(row->bonusExpBase) + "% EXP");
        SetText(txtBonusLevel, "");
        SetText(txtLevel, "UNLOCK " + FormatF0(percent) + "%");
        // Progress of 40 gives a fill of 0.4; the clamp keeps values outside 0 to 100 within the
        // bar.
        if (imgProgress) imgProgress->fillAmount = static_cast<float>(std::clamp(percent / 100.0, 0.0, 1.0));
        SetActive(goBtUnlockAds, true);
        SetActive(goBtUpgradeAds, false);
        SetActive(goBtUpgradeGold, false);
        SetActive(goMaxed, false);
        SetActive(goBonusLevel, false);
        return;
    }
    SetText(txtBonusExp, "+" + FormatF0(row->GetExpBonus(skin->level)) + "% EXP");
    SetActive(goBtUnlockAds, false);
    // The levelMax check avoids a division by zero. Level 3 of 10 fills 0.3 of the bar, and a
    // level above the maximum still shows a full one.
    if (imgProgress && row->levelMax > 0)
        imgProgress->fillAmount =
            std::clamp(static_cast<float>(skin->level) / static_cast<float>(row->levelMax), 0.0f, 1.0f);
    const bool upgradable = skin->level < row->levelMax;
    if (upgradable) {
        nextLevel = skin->level + 1;
        SetText(txtLevel, "LV." + std::to_string(skin->level) + "  >>>  LV." + std::to_string(nextLevel));
        SetText(txtBonusLevel, "+" + FormatF0(row->kBonusExp) + "% EXP");
        // The price is looked up by the level owned now, not the one being bought: going from 3 to
        // 4 costs GetPriceUpgrade(3).
        goldPrice = row->GetPriceUpgrade(skin->level);
        SetText(txtUpgradeGold, FormatF0(goldPrice));
    } else {
        // Here nextLevel and goldPrice keep the zeros set at the top, so there is nothing to buy.
        SetText(txtLevel, "LEVEL MAX");
        SetText(txtBonusLevel, "");
    }
    SetActive(goBtUpgradeAds, upgradable);
    SetActive(goBtUpgradeGold, upgradable);
    SetActive(goMaxed, !upgradable);
    SetActive(goBonusLevel, upgradable);
}

// The flag outlasts the paging that follows and is cleared only by the next ShowLayer.
void LUpgrade::OnRewardGranted() {
    isRewarded = true;
    LoadTotal();
    LoadChar();
}

void LUpgrade::RequestInterstitial(std::string_view placement) const {
    if (!isRewarded) Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(placement));
}

void LUpgrade::BtUnlockAdClickListener() {
    PlayGameSound("sfx_buttonclick");
    // The ad answers later: the reward goes to the character it was asked for.
    const int id = idChar;
    // The reference is captured for the callback, which checks it again before use because the
    // layer may be gone or hidden when the ad answers.
    Engine::Ref<LUpgrade> self(this);
    OfferRewarded(std::string(Placements::UpgradeUnlockByAd), [self, id] {
        // The reward is stored whether or not the screen is still open; only the refresh below
        // depends on the layer.
        if (DatabaseController* store = DatabaseController::Instance()) store->UpdateSkin(id, 100);
        Kelvo::AnalyticsManager::Log("ad_upgrade_unlockskin");
        if (LUpgrade* layer = self.Get(); layer && layer->gameObject()->activeSelf()) layer->OnRewardGranted();
    });
}

void LUpgrade::BtUpgradeAdClickListener() {
    PlayGameSound("sfx_buttonclick");
    // Nothing to buy (locked or at the top level): a stray press must not reset the level.
    if (nextLevel <= 0) return;
    // The level bought is fixed when asked, so a second grant cannot add a second level.
    const int id = idChar, level = nextLevel;
    Engine::Ref<LUpgrade> self(this);
    // The callback uses the captured id and level, since paging in the meantime makes LoadChar
    // overwrite both members.
    OfferRewarded(std::string(Placements::UpgradeLevelByAd), [self, id, level] {
        if (DatabaseController* store = DatabaseController::Instance()) store->UpdateLevel(id, level);
        Kelvo::AnalyticsManager::Log("ad_upgrade_levelup");
        if (LUpgrade* layer = self.Get(); layer && layer->gameObject()->activeSelf()) layer->OnRewardGranted();
    });
}

void LUpgrade::BtUpgradeGoldClickListener() {
    PlayGameSound("sfx_buttonclick");
    if (nextLevel <= 0) return;
    DatabaseController* store = DatabaseController::Instance();
    // Gold equal to the price is enough: with a price of 500, 500 buys the level and 499 shows the
    // message. Nothing is changed on refusal.
    if (!store || !DatabaseController::_user || DatabaseController::_user->gold < goldPrice) {
        NotifyError(kToastNotEnoughGold);
        return;
    }
    store->UpdateGold(-goldPrice);
    // Payment and level both have to be written before LoadChar, which replaces goldPrice and
    // nextLevel with the offer for the following level.
    store->UpdateLevel(idChar, nextLevel);
    LoadTotal();
    LoadChar();
    Kelvo::AnalyticsManager::Log("gold_upgrade");
}

void LUpgrade::BtBackClickListener() {
    PlayGameSound("sfx_buttonclick");
    RequestInterstitial(Placements::UpgradeBack);
    idChar -= 1;
    // Wraps when the step lands on an id without a row: 1001 steps to 1000, which is plain, so
    // 2011 follows; 2001 steps to 2000, which is not, so 1011 follows.
    if (!Row(idChar)) idChar = IsPlainLook(idChar) ? kSpecialLast : kPlainLast;
    LoadChar();
}

void LUpgrade::BtNextClickListener() {
    PlayGameSound("sfx_buttonclick");
    RequestInterstitial(Placements::UpgradeNext);
    idChar += 1;
    // The mirror of Back: 1011 steps to 1012, still plain, so 2001 follows; 2011 steps to 2012, so
    // the first character follows.
    if (!Row(idChar)) idChar = IsPlainLook(idChar) ? kSpecialFirst : kFirstChar;
    LoadChar();
}

void LUpgrade::BtCloseClickListener() {
    PlayGameSound("sfx_buttonclick");
    // Requested before Close, and skipped when a reward was granted during this visit.
    RequestInterstitial(Placements::UpgradeNoThanks);
    Close();
}

} // namespace Dino
