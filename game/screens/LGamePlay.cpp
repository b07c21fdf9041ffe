/*
 * Draws the in-game HUD: experience, level, hearts, kills, streak, bonus, warnings and ad offers.
 * Callers push values in through the Update and Show methods, while LateUpdate also compares kills
 * and hearts with the running game, using killShown_ and heartShown_ as the record of what is on
 * screen. The bonus buttons form a rotating list in uiBonusAds, which adding, removing and
 * clearing offers reorder through MoveToBackOfList. HideLayer clears the streak, the bonus, the
 * offers and the warnings, so they do not carry over to the next show.
 */
#include "game/screens/LGamePlay.h"
#include "game/play/GameNames.h"

#include "game/data/AssetStaticController.h"
#include "game/play/GameAudio.h"
#include "game/play/DeveloperUi.h"
#include "game/play/DinoMe.h"
#include "game/play/GamePlayController.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/ScreenHelpers.h"
#include "framework/app/ZuGameConfig.h"
#include "framework/services/ZuCommon.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"

#include <algorithm>
#include <string>

namespace Dino {

namespace {

void SetFill(const Engine::Ref<Engine::Image>& image, float amount) {
    if (image) image->fillAmount = amount;
}

bool IsActive(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }

} // namespace

void LGamePlay::StartLayer() {
    ZuLayer::StartLayer();
    Engine::Ref<LGamePlay> self(this);
    if (btSetting)
        btSetting->onClick.AddListener([self] {
            if (self) self->BtSettingClickListener();
        });
    if (btLevelUpAd)
        btLevelUpAd->onClick.AddListener([self] {
            if (self) self->BtLevelUpAdClickListener();
        });
}

void LGamePlay::ShowLayer() {
    ZuLayer::ShowLayer();
    PlayGameMusic("bgm_gameplay");
    // Outside developer mode the alpha of the controls is left alone here.
    if (const ZuSdk::ZuGameConfig* config = ZuSdk::ZuGameConfig::Instance(); config && config->isDeveloper)
        ShowHideUI(DeveloperUi::isHide);
}

void LGamePlay::HideLayer() {
    ZuLayer::HideLayer();
    StreakClear();
    BonusClear();
    HideLevelUpAd();
    ClearBonusAd(true);
    SetActive(goFrenzyWarning, false);
    SetActive(goAttacked, false);
}

void LGamePlay::UpdateExp(double exp) {
    if (txtExp) txtExp->SetText(ZuSdk::ZuCommon::ConvertSubMoneyString(exp, 10000, "."));
}

// A bonus of 25 reads "+25%"; zero or less empties the label.
void LGamePlay::UpdateExpBonus(float bonus) {
    if (!txtExpBonus) return;
    // NaN counts as no bonus.
    txtExpBonus->SetText(bonus > 0 ? "+" + FormatF0(bonus) + "%" : std::string());
}

void LGamePlay::UpdateExpProgress(float progress) { SetFill(imgLevelProgress, progress); }

void LGamePlay::UpdateLevel(int level) {
    SetSpriteWithPivot(imgLevelCur.Get(), DinoIconForLevel(level));
    SetSpriteWithPivot(imgLevelNext.Get(), DinoIconForLevel(level + 1));
    if (txtLevel) txtLevel->SetText("LV." + std::to_string(level));
}

// Hearts with an index below `heart` are full, the others below `heartMax` are empty, and the rest
// are hidden. Going from 3 to 2 out of 3 empties index 2 and pops it, because heartShown_ still
// holds 3 during the loop; it must therefore be stored only after the loop.
void LGamePlay::UpdateHeart(int heart, int heartMax) {
    for (size_t i = 0; i < imgHearts.size(); ++i) {
        Engine::Image* image = imgHearts[i].Get();
        if (!image) continue;
        const int index = static_cast<int>(i);
        const bool full = index < heart;
        image->gameObject()->SetActive(index < heartMax);
        const std::string& path = full ? sprHeart : sprHeartEmpty;
        if (image->sprite.path != path) image->sprite = Engine::SpriteRef(path);
        // The heart that was just lost pops out of the bar.
        if (!full && heartShown_ > index) {
            // Stops a pop that is still running, so that two tweens do not drive the same scale.
            Engine::Tween::Cancel(image->transform());
            Engine::Tween::Scale(image->transform(), glm::vec3(1.0f), 0.35f)
                .SetFrom(glm::vec3(1.5f, 1.5f, 1.0f))
                .SetEase(Engine::Ease::OutBack);
        }
    }
    heartShown_ = heart;
}

void LGamePlay::UpdateKill(double totalKill) {
    // Remembered even without a label; otherwise LateUpdate would see a difference and call this
    // again every frame.
    killShown_ = totalKill;
    if (txtKill) txtKill->SetText(ZuSdk::ZuCommon::ConvertSubMoneyString(totalKill, 10000, "."));
}

// Catches changes that were not pushed in, and redraws only on a difference. Hearts are skipped
// while there is no player dinosaur.
void LGamePlay::LateUpdate() {
    const GamePlayController* controller = GamePlayController::Instance();
    if (!controller) return;
    if (controller->game.totalKill != killShown_) UpdateKill(controller->game.totalKill);
    if (const DinoMe* me = controller->_dinoMe.Get(); me && me->hp != heartShown_) UpdateHeart(me->hp, DinoMe::kHpMax);
}

// A streak already on screen grows its label to 1.2 in 0.2 s, swaps the text at the peak and
// shrinks back to 1 in 0.3 s. A new streak has its text written before the object is activated and
// gets no pulse.
void LGamePlay::StreakShow(int streakCount) {
    const std::string text = "x" + std::to_string(streakCount);
    if (IsActive(goStreak)) {
        SetFill(imgStreakProgress, 1);
        if (canvasStreak) canvasStreak->SetAlpha(1);
        if (!txtStreakX) return;
        Engine::Transform* label = txtStreakX->transform();
        Engine::Tween::Cancel(label);
        Engine::Ref<Engine::Text> txt = txtStreakX;
        Engine::Ref<Engine::Transform> target(label);
        // The completion runs later, when the HUD or the label may be gone, so it holds references
        // and tests them.
        Engine::Ref<LGamePlay> self(this);
        streakPulse_ = Engine::Tween::Scale(label, {1.2f, 1.2f, 1.0f}, 0.2f).OnComplete([self, txt, target, text] {
            if (!self || !txt || !target) return;
            txt->SetText(text);
            self->streakPulse_ = Engine::Tween::Scale(target.Get(), {1.0f, 1.0f, 1.0f}, 0.3f);
        });
        return;
    }
    if (txtStreakX) txtStreakX->SetText(text);
    if (canvasStreak) canvasStreak->SetAlpha(1);
    SetFill(imgStreakProgress, 1);
    SetActive(goStreak, true);
}

void LGamePlay::StreakUpdate(float precent) {
    if (IsActive(goStreak)) SetFill(imgStreakProgress, precent);
}

void LGamePlay::StreakHide(float alpha) {
    if (IsActive(goStreak) && canvasStreak) canvasStreak->SetAlpha(alpha);
}

void LGamePlay::StreakClear() {
    if (!IsActive(goStreak)) return;
    if (txtStreakX) {
        // A pulse cut short can leave the label anywhere between 1 and 1.2, and the next streak
        // appears without a pulse that would correct it, so the scale is reset here.
        Engine::Tween::Cancel(txtStreakX->transform());
        txtStreakX->transform()->SetLocalScale(glm::vec3(1.0f));
    }
    streakPulse_ = {};
    goStreak->SetActive(false);
    if (canvasStreak) canvasStreak->SetAlpha(0);
}

void LGamePlay::FreenzyShow(FrenzyType frenzyType) {
    // The enum value less one picks the title: value 1 shows title 0, while value 0 gives -1,
    // which matches no index and hides them all.
    const int index = static_cast<int>(frenzyType) - 1;
    for (size_t i = 0; i < goFrenzyWarningTitles.size(); ++i)
        SetActive(goFrenzyWarningTitles[i], static_cast<int>(i) == index);
    // Re-activated so the banner's appearance animation plays again for every warning.
    if (goFrenzyWarning) {
        goFrenzyWarning->SetActive(false);
        goFrenzyWarning->SetActive(true);
    }
}

void LGamePlay::AttackedShow() {
    if (!goAttacked) return;
    // Off and on again, as with the frenzy banner, so a further attack restarts the effect while
    // it is still showing.
    goAttacked->SetActive(false);
    goAttacked->SetActive(true);
}

void LGamePlay::BonusShow(BonusType bonusType) {
    if (imgBonus) {
        const AssetStaticController* assets = AssetStaticController::Instance();
        imgBonus->sprite = assets ? Engine::SpriteRef(assets->GetSpriteBonus(bonusType)) : Engine::SpriteRef();
    }
    // Set on every show, so the badge of an earlier EXP_X2 goes away when another bonus follows.
    SetActive(goBonusX2, bonusType == BonusType::EXP_X2);
    SetActive(goBonus, true);
}

void LGamePlay::BonusUpdate(float precent) {
    if (IsActive(goBonus)) SetFill(imgBonusProgress, precent);
}

void LGamePlay::BonusClear() { SetActive(goBonus, false); }

void LGamePlay::ShowLevelUpAd(int levelUp) {
    levelUpAds = levelUp;
    if (txtLevelUp) txtLevelUp->SetText("LV." + std::to_string(levelUp));
    SetSpriteWithPivot(imgIconLevelUp.Get(), DinoIconForLevel(levelUp));
    SetActive(goLevelUp, true);
}

void LGamePlay::HideLevelUpAd() { SetActive(goLevelUp, false); }

// Returns false for a button outside this HUD's list and changes nothing. From A, B, C, moving A
// gives B, C, A. The sibling order runs the other way: the button that goes last in the list
// becomes the first sibling.
bool LGamePlay::MoveToBackOfList(UILGamePlayBonusItem* ui) {
    const auto at = std::find_if(uiBonusAds.begin(), uiBonusAds.end(),
                                 [ui](const Engine::Ref<UILGamePlayBonusItem>& ref) { return ref.Get() == ui; });
    if (at == uiBonusAds.end()) return false;
    // Copied before the erase, which invalidates `at`.
    const Engine::Ref<UILGamePlayBonusItem> moved = *at;
    uiBonusAds.erase(at);
    uiBonusAds.push_back(moved);
    ui->transform()->SetAsFirstSibling();
    return true;
}

// A bonus type already on offer is not added twice. Otherwise the first free button takes it; with
// none free, the front button is taken over and sent to the back. With A, B, C all in use, the new
// offer replaces A's and the order becomes B, C, A. An empty list or a null front entry drops the
// offer.
void LGamePlay::AddBonusAd(const DataBonusRate& dBonus) {
    for (const auto& ref : uiBonusAds)
        if (ref && ref->InUse() && ref->dataBonus && ref->dataBonus->bonusType == dBonus.bonusType) return;
    UILGamePlayBonusItem* chosen = nullptr;
    for (const auto& ref : uiBonusAds)
        if (ref && !ref->InUse()) {
            chosen = ref.Get();
            break;
        }
    if (!chosen) {
        if (uiBonusAds.empty() || !uiBonusAds.front()) return;
        chosen = uiBonusAds.front().Get();
        MoveToBackOfList(chosen);
    }
    chosen->ShowBonus(dBonus);
}

void LGamePlay::RemoveBonusAd(GamePlayBonusAd* offer) {
    // A button of this HUD moves even when it is no longer in use, so the rotation stays the
    // one the offers were withdrawn in; a button of another HUD is left alone.
    auto* ui = dynamic_cast<UILGamePlayBonusItem*>(offer);
    if (ui && MoveToBackOfList(ui)) ui->HideBonus();
}

void LGamePlay::ClearBonusAd(bool clearAll) {
    if (clearAll) {
        for (const auto& ref : uiBonusAds)
            if (ref) ref->HideBonus();
        return;
    }
    // Gathered first because MoveToBackOfList erases from and appends to uiBonusAds, which would
    // break a loop running over it. Offers without a positive time stay. With A, B, C, D and only
    // A and C timed, the order becomes B, D, A, C.
    std::vector<UILGamePlayBonusItem*> timed;
    for (const auto& ref : uiBonusAds)
        if (ref && ref->InUse() && ref->dataBonus && ref->dataBonus->time > 0) timed.push_back(ref.Get());
    for (UILGamePlayBonusItem* ui : timed) ui->HideBonus();
    for (UILGamePlayBonusItem* ui : timed) MoveToBackOfList(ui);
}

UILGamePlayBonusItem* LGamePlay::GetBonusAdsUI() {
    for (const auto& ref : uiBonusAds)
        if (ref && ref->InUse()) return ref.Get();
    return nullptr;
}

void LGamePlay::ShowHideUI(bool hidden) {
    for (const auto& ref : goUIs) {
        if (!ref) continue;
        Engine::CanvasGroup* group = ref->GetComponent<Engine::CanvasGroup>();
        // Added on first use, so an entry does not need a group of its own beforehand.
        if (!group) group = ref->AddComponent<Engine::CanvasGroup>();
        group->SetAlpha(hidden ? 0.0f : 1.0f);
    }
}

void LGamePlay::BtSettingClickListener() {
    // Keeps the state from before the flip, which decides below whether this press pauses or
    // resumes.
    const bool wasPaused = isPause;
    isPause = !isPause;
    SetActive(goPaused, isPause);
    if (wasPaused)
        GamePlayController::UnPauseGame();
    else
        GamePlayController::PauseGame(false);
}

void LGamePlay::BtLevelUpAdClickListener() {
    PlayGameSound("sfx_buttonclick");
    // Copied at the press, so a later ShowLevelUpAd cannot change the level this ad grants.
    const int level = levelUpAds;
    Engine::Ref<LGamePlay> self(this);
    OfferRewarded(std::string(Placements::HudLevelUp),
                  Kelvo::KeyValues{std::string("level_breakthrough_gameplay"), level}, [self, level]() {
                      if (self) self->HideLevelUpAd();
                      // Needs only the controller, so the level is granted even if the HUD has
                      // gone by then.
                      if (GamePlayController* controller = GamePlayController::Instance())
                          controller->LevelUpAds(level);
                      Kelvo::AnalyticsManager::Log("ad_breakthrough_gameplay");
                  });
}

} // namespace Dino
