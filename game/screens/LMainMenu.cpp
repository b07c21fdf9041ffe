/*
 * Fills the home screen from the save record and the remote configuration each time it is shown,
 * and turns its buttons into opened layers or a new game. StartLayer binds the buttons and the
 * countdown's end handler; ShowLayer refreshes everything, while ReloadLayer refreshes only the
 * gold tree. LoadTreeGold settles which of the tree's objects are active, and HideLayer stops the
 * countdown it started. Missing references and a missing save record are tolerated, with 0 kills
 * and stage 1 shown instead.
 */
#include "game/screens/LMainMenu.h"

#include "framework/app/ZuGameConfig.h"
#include "framework/services/ZuCommon.h"
#include "framework/ui/ZuLayerController.h"
#include "game/data/DatabaseController.h"
#include "game/play/DeveloperUi.h"
#include "game/play/GameAudio.h"
#include "game/play/GamePlayController.h"
#include "game/play/GameNames.h"
#include "game/screens/LRank.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/ScreenHelpers.h"
#include "platform/ui/CanvasGroup.h"
#include "sdk/RemoteConfig.h"

#include <algorithm>
#include <string>

namespace Dino {

namespace {

// Without a layer controller the press has no effect beyond its click sound.
void OpenLayer(std::string_view name) {
    if (ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance()) layers->ShowLayer(std::string(name));
}

} // namespace

void LMainMenu::StartLayer() {
    ZuLayer::StartLayer();
    if (ZuSdk::ZuCountDownLite* countdown = zuTreeGoldCountdown.Get()) {
        Engine::Ref<LMainMenu> self(this);
        // The handler holds a Ref and tests it before use, as the countdown may finish when the
        // menu is gone. It leaves the badge alone; LoadTreeGold is what turns that on.
        countdown->OnCountDownComplete = [self] {
            LMainMenu* menu = self.Get();
            if (!menu) return;
            if (menu->zuTreeGoldCountdown) menu->zuTreeGoldCountdown->StopCountDown();
            SetActive(menu->goTreeGoldTime, false);
        };
    }
    BindButton(btStart, this, &LMainMenu::BtStartClickListener);
    BindButton(btSetting, this, &LMainMenu::BtSettingClickListener);
    BindButton(btKill, this, &LMainMenu::BtKillClickListener);
    BindButton(btRank, this, &LMainMenu::BtRankClickListener);
    BindButton(btUpgrade, this, &LMainMenu::BtUpgradeClickListener);
    BindButton(btTreeGold, this, &LMainMenu::BtTreeGoldClickListener);
}

void LMainMenu::ShowLayer() {
    ZuLayer::ShowLayer();
    PlayGameMusic("bgm_menu");
    // Outside developer mode the groups' opacity is left untouched, and no CanvasGroup gets added
    // to the elements.
    if (const ZuSdk::ZuGameConfig* config = ZuSdk::ZuGameConfig::Instance(); config && config->isDeveloper)
        ShowHideUI();
    const UserData* user = DatabaseController::_user.Get().get();
    if (txtTotalKill) txtTotalKill->SetText(FormatF0(user ? user->totalKill : 0));
    // The strip is never asked for a stage below 1, even when the record holds 0 or there is no
    // record.
    if (stageProgress) stageProgress->LoadStage(std::max(1, user ? user->UserKillLvMax() : 1));
    // This only switches the entries on; with showRank off they keep whatever state they already
    // have.
    if (Kelvo::RemoteConfig::CONFIG.showRank)
        for (const auto& rank : goRanks) SetActive(rank, true);
    LoadTreeGold();
}

void LMainMenu::ReloadLayer() {
    ZuLayer::ReloadLayer();
    LoadTreeGold();
}

void LMainMenu::HideLayer() {
    ZuLayer::HideLayer();
    // CountdownShown also covers a missing reference, so the pointer can be used here without
    // another test.
    if (CountdownShown()) zuTreeGoldCountdown->StopCountDown();
}

bool LMainMenu::CountdownShown() const {
    // activeInHierarchy takes the parents into account: a countdown under an inactive parent
    // counts as not shown.
    return zuTreeGoldCountdown && zuTreeGoldCountdown->gameObject()->activeInHierarchy();
}

void LMainMenu::LoadTreeGold() {
    // A countdown left from an earlier load is stopped first, because the branches below may hide
    // the entry or start again with new seconds.
    if (CountdownShown()) zuTreeGoldCountdown->StopCountDown();
    // In double: Unix seconds are past float's whole-second range, so a float difference would
    // move in 128-s steps. The install time itself is stored as a float.
    const double sinceInstall =
        double(ZuSdk::ZuCommon::CurrentTimeSeconds()) - double(ZuSdk::ZuGameConfig::timeInstall);
    // The limit itself is still hidden: a difference of 120 s hides the entry, 121 s shows it.
    if (sinceInstall <= kTreeGoldAfterInstall) {
        SetActive(goTreeGold, false);
        return;
    }
    SetActive(goTreeGold, true);
    DatabaseController* db = DatabaseController::Instance();
    // No database gives -1, which lands in the same branch as 0 seconds left: the badge shows and
    // the time is hidden.
    const double seconds = db ? db->GetPlantSeconds() : -1;
    if (seconds > 0) {
        SetActive(goTreeGoldTime, true);
        if (ZuSdk::ZuCountDownLite* countdown = zuTreeGoldCountdown.Get()) {
            countdown->SetSeconds(float(seconds));
            countdown->StartCountDown();
        }
        SetActive(goTreeGoldNotify, false);
    } else {
        SetActive(goTreeGoldTime, false);
        SetActive(goTreeGoldNotify, true);
    }
}

void LMainMenu::ShowAllUI() { SetActive(gContentAll, true); }

void LMainMenu::HideAllUI() { SetActive(gContentAll, false); }

// Works through opacity and not SetActive, so the elements stay active while unseen. The
// CanvasGroup is added on the first call for an element lacking one and found again on later
// calls.
void LMainMenu::ShowHideUI() {
    const float alpha = DeveloperUi::isHide ? 0.0f : 1.0f;
    for (const auto& ref : goUIs) {
        if (!ref) continue;
        Engine::CanvasGroup* group = ref->GetComponent<Engine::CanvasGroup>();
        if (!group) group = ref->AddComponent<Engine::CanvasGroup>();
        group->SetAlpha(alpha);
    }
}

void LMainMenu::BtStartClickListener() {
    PlayGameSound("sfx_buttonclick");
    Close();
    GamePlayController* controller = GamePlayController::Instance();
    if (!controller) return;
    // The list has to be handed over before PrepareGame, so that the preparation already works
    // with the remote order. Without _data the game is prepared all the same.
    if (controller->_data) controller->_data->SetFrenzyList(Kelvo::RemoteConfig::CONFIG.frenzyList);
    controller->PrepareGame(false);
}

void LMainMenu::BtSettingClickListener() {
    PlayGameSound("sfx_buttonclick");
    OpenLayer(Layers::Setting);
}

void LMainMenu::BtKillClickListener() {
    PlayGameSound("sfx_buttonclick");
    OpenLayer(Layers::Kill);
}

void LMainMenu::BtRankClickListener() {
    PlayGameSound("sfx_buttonclick");
    ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance();
    // The cast yields null when nothing opened or the layer is of another type; RankNow is then
    // skipped.
    if (auto* rank = layers ? dynamic_cast<LRank*>(layers->ShowLayer(std::string(Layers::Rank))) : nullptr)
        rank->RankNow();
}

void LMainMenu::BtUpgradeClickListener() {
    PlayGameSound("sfx_buttonclick");
    OpenLayer(Layers::Upgrade);
}

void LMainMenu::BtTreeGoldClickListener() {
    PlayGameSound("sfx_buttonclick");
    OpenLayer(Layers::TreeGold);
}

} // namespace Dino
