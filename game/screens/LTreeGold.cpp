/*
 * Runs a tree that is planted for gold or for an ad, grows for a set time and is then harvested,
 * plain or multiplied. The save record decides the display: tree gold above 0 means a tree stands,
 * and GetPlantSeconds separates growing from ripe. LoadTree redraws everything from that record
 * after a plant, a harvest, the countdown's end or a return to the app. Between those, ShowGrowing
 * updates only the picture and schedules the next look. LoadTree also fills time, gold and price,
 * which the plant handlers use, so it has to run before them.
 */
#include "game/screens/LTreeGold.h"

#include "game/data/DatabaseController.h"
#include "game/play/GameAudio.h"
#include "game/play/GameNames.h"
#include "game/play/GamePlayController.h"
#include "game/screens/LMoney.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "game/screens/ScreenNotify.h"
#include "game/screens/TreeGrowth.h"
#include "platform/engine/Extensions.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"

#include <string>

namespace Dino {

namespace {

// The text references are optional; a missing one is skipped.
void ShowTreeText(const Engine::Ref<Engine::Text>& text, bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}

void SetTreeText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Null without a controller or its data. Callers then use a bonus factor of 1 or keep the offer
// they have.
const DataTree* TreeTable() {
    const GamePlayController* controller = GamePlayController::Instance();
    return controller && controller->_data ? &controller->_data->treeDatas : nullptr;
}

} // namespace

void LTreeGold::StartLayer() {
    ZuLayer::StartLayer();
    if (ZuSdk::ZuCountDownLite* countdown = zuCountdown.Get()) {
        Engine::Ref<LTreeGold> self(this);
        countdown->OnCountDownComplete = [self] {
            if (LTreeGold* layer = self.Get()) layer->OnCountDownComplete();
        };
    }
    BindButton(btBack, this, &LTreeGold::BtBackClickListener);
    BindButton(goBtPriceGold, this, &LTreeGold::BtPriceGoldClickListener);
    BindButton(goBtPriceFree, this, &LTreeGold::BtPriceAdClickListener);
    BindButton(goBtCollect, this, &LTreeGold::BtCollectClickListener);
    BindButton(goBtBonusAd, this, &LTreeGold::BtCollectAdClickListener);
}

void LTreeGold::ShowLayer() {
    ZuLayer::ShowLayer();
    // Counts per showing: a tree planted through an ad spares the player the interstitial on the
    // back button until the layer is shown again.
    isRewarded = false;
    LoadTree();
}

void LTreeGold::HideLayer() {
    ZuLayer::HideLayer();
    // Both clocks end here, the pending look and the countdown, because either would call back
    // into a layer no longer shown.
    CancelRecheck();
    if (CountdownShown()) zuCountdown->StopCountDown();
}

// The seconds left are read anew on return, since the countdown may have stood still in the
// background.
void LTreeGold::OnApplicationPause(bool paused) {
    // Only active behaviours hear it: a hidden (cached) layer is left alone.
    if (!paused) LoadTree();
}

void LTreeGold::OnCountDownComplete() { LoadTree(); }

bool LTreeGold::CountdownShown() const { return zuCountdown && zuCountdown->gameObject()->activeInHierarchy(); }

void LTreeGold::CancelRecheck() {
    if (recheck_) StopSequence(recheck_);
    // The empty handle makes a repeated cancel do nothing.
    recheck_ = {};
}

void LTreeGold::LoadTree() {
    // A look still pending would draw a growing tree over what is shown now.
    CancelRecheck();
    if (CountdownShown()) zuCountdown->StopCountDown();
    // All pictures go off first, so whichever branch follows leaves only its own on.
    for (const auto& tree : goTrees) SetActive(tree, false);
    DatabaseController* db = DatabaseController::Instance();
    const UserData* user = DatabaseController::_user.Get().get();
    if (!db || !user) return;
    // Asked before the row is chosen: on a new day it starts the day's rows again at 0.
    const double secondsLeft = db->GetPlantSeconds();
    const UserTree& tree = user->userTree;
    const DataTree* table = TreeTable();
    // A standing tree hides both ways to plant. While seconds remain, the countdown shows and both
    // harvest buttons stay hidden; at 0 or below it is the other way round.
    if (tree.gold > 0) {
        ShowTreeText(txtDesc, false);
        ShowTreeText(txtGold, true);
        SetTreeText(txtGold, "+" + FormatF0(tree.gold));
        SetActive(goBtPriceGold, false);
        SetActive(goBtPriceFree, false);
        if (secondsLeft > 0) {
            ShowTreeText(txtWait, true);
            SetActive(goBtCollect, false);
            SetActive(goBtBonusAd, false);
            if (ZuSdk::ZuCountDownLite* countdown = zuCountdown.Get()) {
                countdown->gameObject()->SetActive(true);
                countdown->SetSeconds(float(secondsLeft));
                countdown->StartCountDown();
            }
            ShowGrowing(secondsLeft);
        } else {
            ShowTreeText(txtWait, false);
            if (zuCountdown) zuCountdown->gameObject()->SetActive(false);
            SetActive(goBtCollect, true);
            SetActive(goBtBonusAd, true);
            // The same fallback of 1 as in the ad harvest, so the label and the payment agree.
            SetTreeText(txtXGold, "x" + FormatNumber(table ? table->bonus : 1.0f));
            if (goTrees.size() > size_t(kTreeRipe)) SetActive(goTrees[kTreeRipe], true);
        }
        return;
    }
    if (!goTrees.empty()) SetActive(goTrees[kTreeEmpty], true);
    ShowTreeText(txtDesc, true);
    SetActive(goBtPriceGold, true);
    SetActive(goBtPriceFree, true);
    ShowTreeText(txtGold, false);
    ShowTreeText(txtWait, false);
    SetActive(goBtCollect, false);
    SetActive(goBtBonusAd, false);
    if (zuCountdown) zuCountdown->gameObject()->SetActive(false);
    // Without a table the previous offer stays in the fields and in the text.
    if (table) {
        time = table->GetTime(tree.index);
        gold = table->GetReward(tree.index);
        price = table->GetPrice(tree.index);
    }
    // The time is kept in seconds: 1800 reads as 30 minutes.
    SetTreeText(txtDesc, "Plant a tree for " + FormatF0(time / 60.0) + " minutes to get " + FormatF0(gold));
    SetTreeText(txtPrice, FormatF0(price));
}

// The scheduled look at a growing tree. A missing database counts as −1 and goes to LoadTree,
// which returns without scheduling another look, so the chain ends there.
void LTreeGold::ShowTreePlant() {
    CancelRecheck();
    DatabaseController* db = DatabaseController::Instance();
    const double secondsLeft = db ? db->GetPlantSeconds() : -1;
    // Ripe (or gone): the harvest display is LoadTree's, whichever comes first of this look and
    // the countdown's end.
    if (secondsLeft <= 0) {
        LoadTree();
        return;
    }
    ShowGrowing(secondsLeft);
}

// Expects no look to be pending, because the new handle overwrites recheck_; both callers cancel
// first.
void LTreeGold::ShowGrowing(double secondsLeft) {
    for (const auto& tree : goTrees) SetActive(tree, false);
    const UserData* user = DatabaseController::_user.Get().get();
    // The stage comes from the seconds left against the tree's full time, and the result also says
    // how long to wait before looking again.
    const TreeGrowth growth = GrowingTree(secondsLeft, user ? user->userTree.time : 0);
    if (size_t(growth.stage) < goTrees.size()) SetActive(goTrees[size_t(growth.stage)], true);
    Engine::Ref<LTreeGold> self(this);
    recheck_ = Engine::Extensions::StartDelayIgnoreUnscaleAction(this, growth.recheckAfter, [self] {
        if (LTreeGold* layer = self.Get()) {
            // Cleared before the next look, whose CancelRecheck would otherwise stop the very
            // sequence that is calling it.
            layer->recheck_ = {};
            layer->ShowTreePlant();
        }
    });
}

void LTreeGold::BtBackClickListener() {
    PlayGameSound("sfx_buttonclick");
    if (!isRewarded) Kelvo::KelvoAdsSdk::ShowInterstitial(std::string(Placements::TreeGoldBack));
    Close();
}

void LTreeGold::BtPriceGoldClickListener() {
    PlayGameSound("sfx_buttonclick");
    DatabaseController* db = DatabaseController::Instance();
    const UserData* user = DatabaseController::_user.Get().get();
    if (!db || !user) return;
    // Holding exactly the price is enough. The price is the one LoadTree last put on the button.
    if (user->gold < price) {
        NotifyError(kToastNotEnoughGold);
        return;
    }
    db->UpdateGold(-price);
    db->TreeGoldPlant(gold, time);
    // The record now holds a tree, so this switches the layer from the offer to the growing
    // display.
    LoadTree();
    Kelvo::AnalyticsManager::Log("gold_treegold_plant");
}

void LTreeGold::BtPriceAdClickListener() {
    PlayGameSound("sfx_buttonclick");
    Engine::Ref<LTreeGold> self(this);
    // The offer the player saw, even if the layer reloads while the ad plays.
    const float offerGold = gold, offerTime = time;
    OfferRewardedWithToast(std::string(Placements::TreeGoldPlantAd), kToastIdleCheckInternet,
                           [self, offerGold, offerTime] {
                               LTreeGold* layer = self.Get();
                               DatabaseController* db = DatabaseController::Instance();
                               const UserData* user = DatabaseController::_user.Get().get();
                               // A tree planted meanwhile is not replaced.
                               if (!layer || !db || !user || user->userTree.gold > 0) return;
                               // Set only once the ad was granted and the tree can be planted; a
                               // refused ad leaves the interstitial in place.
                               layer->isRewarded = true;
                               db->TreeGoldPlant(offerGold, offerTime);
                               layer->LoadTree();
                               Kelvo::AnalyticsManager::Log("ad_treegold_plant");
                           });
}

void LTreeGold::BtCollectClickListener() {
    PlayGameSound("sfx_buttonclick");
    const UserData* user = DatabaseController::_user.Get().get();
    if (user) Harvest(user->userTree.gold, "free_treegold_collect");
}

void LTreeGold::BtCollectAdClickListener() {
    PlayGameSound("sfx_buttonclick");
    Engine::Ref<LTreeGold> self(this);
    // The amount is worked out when the ad is granted, not at the tap: a tree worth 150 with a
    // bonus of 2 pays 300.
    OfferRewardedWithToast(std::string(Placements::TreeGoldCollectAd), kToastIdleCheckInternet, [self] {
        LTreeGold* layer = self.Get();
        const UserData* user = DatabaseController::_user.Get().get();
        const DataTree* table = TreeTable();
        if (layer && user) layer->Harvest(user->userTree.gold * (table ? table->bonus : 1.0f), "ad_treegold_collect");
    });
}

// Common end of both harvests; the amount may include the bonus, while the checks look at the
// record. The negated comparison also turns away a tree value that is not a number.
void LTreeGold::Harvest(double amount, const char* event) {
    DatabaseController* db = DatabaseController::Instance();
    const UserData* user = DatabaseController::_user.Get().get();
    // Only a ripe tree pays, once: a second harvest would also move the day's row on again.
    if (!db || !user || !(user->userTree.gold > 0) || db->GetPlantSeconds() > 0) return;
    // The amount was passed by value, so clearing the tree afterwards cannot change what is paid.
    LMoney::AddMoney(amount, {});
    db->TreeGoldCollect();
    // Redrawn after the collect, so the offer shown next comes from the row the day has moved on
    // to.
    LoadTree();
    Kelvo::AnalyticsManager::Log(event);
}

} // namespace Dino
