// Bonus pickups and their effects, EXP drops and coins.

#include "game/data/DatabaseController.h"
#include "game/data/GameConfig.h"
#include "game/play/BonusItem.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMe.h"
#include "game/play/ExpItem.h"
#include "game/play/GameAudio.h"
#include "game/play/GameLayers.h"
#include "game/play/GameNames.h"
#include "game/play/GamePlayController.h"

#include "framework/ui/ZuNotifyController.h"
#include "game/play/HapticController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/KelvoAdsSdk.h"
#include "sdk/RemoteConfig.h"

#include <string>

namespace Dino {

namespace {

// Rows are searched in table order, so the first row of a kind wins. The result points into
// data.bonusRates and is nullptr when the table has no row of that kind.
const DataBonusRate* FirstRowOf(const GamePlayData& data, BonusType type) {
    for (const DataBonusRate& row : data.bonusRates)
        if (row.bonusType == type) return &row;
    return nullptr;
}

// Replaces the random interval when CreateBonus finds no row or no idle pickup, so that the next
// attempt has its own short wait.
constexpr float kRetrySeconds = 2;

} // namespace

// Chooses a row first, then an idle pickup of that kind, then a path: a drop or a run along a
// lane. The timer is started before anything can fail, so every early return still leaves a next
// attempt scheduled.
void GamePlayController::CreateBonus() {
    game.bonusTimeNext.Start(Engine::Random::Range(GameConfig::TIME_BONUS_MIN, GameConfig::TIME_BONUS_MAX));
    const bool bonusDrop = Kelvo::RemoteConfig::CONFIG.bonusDrop;
    bool drop = false;
    const DataBonusRate* row = nullptr;
    // A kind forced by the frenzy warning waits while a timed bonus runs.
    if (game.fixedNextBonus != BonusType::NONE && !game.bonusTimeCur.Running()) {
        // A forced kind comes as a drop whenever drops are enabled. The request is used up here.
        // If the table has no row for it, the ordinary draw below takes over and keeps this drop
        // choice.
        drop = bonusDrop;
        row = FirstRowOf(*_data, game.fixedNextBonus);
        game.fixedNextBonus = BonusType::NONE;
    }
    if (!row) {
        // With drops enabled, a roll from 0 to 100 below 10 makes about one bonus in ten a drop.
        // An earlier choice to drop is kept without a roll.
        drop = drop || (bonusDrop && Engine::Random::Range(0.0f, 100.0f) < 10);
        // Without a player, health counts as full for the draw.
        const bool heartMax = _dinoMe ? _dinoMe->IsHpMax() : true;
        row = _data->GetBonusType(heartMax, game.curBonusType);
    }
    if (!row) {
        game.bonusTimeNext.Start(kRetrySeconds);
        return;
    }
    BonusItem* item = nullptr;
    // An inactive object marks an idle pickup. The number of entries of a kind in bonusItems
    // therefore limits how many of that kind can be out at once.
    for (auto& ref : bonusItems)
        if (ref && ref->bonusType == row->bonusType && !ref->gameObject()->activeSelf()) {
            item = ref.Get();
            break;
        }
    if (!item) {
        game.bonusTimeNext.Start(kRetrySeconds);
        return;
    }
    // The arena is handed over before Init sends the pickup on its way, because the pickup reports
    // back through it.
    item->SetArena(Engine::Ref<Arena>(this));
    // Without measured drop positions, a drop falls through to the lane path below.
    if (drop && !dropPos.empty()) {
        const glm::vec3 p = dropPos[size_t(Engine::Random::Range(0, int(dropPos.size())))];
        // A drop keeps its x and moves in z from its start to dropEndPos.
        item->Init(*row, p, {p.x, 0.0f, dropEndPos}, true);
        return;
    }
    const float r = Engine::Random::Range(0.0f, 100.0f);
    glm::vec3 lane(0.0f);
    if (!goSpwamBonusPos.empty())
        if (auto& l = goSpwamBonusPos[size_t(Engine::Random::Range(0, int(goSpwamBonusPos.size())))])
            lane = l->transform()->position();
    // The sign picks the side of entry with even odds. A lane at x = 8 runs from 8 to -8 or from
    // -8 to 8, at the same z.
    const float s = r < 50 ? 1.0f : -1.0f;
    item->Init(*row, {lane.x * s, 0.0f, lane.z}, {-lane.x * s, 0.0f, lane.z}, false);
}

// Skips the choice screen and asks for the rewarded ad at once. The pickup is cleared without
// waiting for the result, and the callback works on copies. A grant applies the bonus; a refusal
// turns it into a HUD offer and shows a notice. isClick changes only the placement and event
// names.
void GamePlayController::EatBonusFast(BonusItem* bonusItem, bool isClick) {
    if (!bonusItem || !bonusItem->dataBonus) return;
    // The row is captured now: the pickup is cleared before the ad answers.
    const DataBonusRate row = *bonusItem->dataBonus;
    const bool isDrop = bonusItem->isDrop;
    const std::string kind(BonusTypeKey(row.bonusType));
    const std::string placement(isDrop ? (isClick ? Placements::FastDropClickBonus : Placements::FastDropBonus)
                                       : (isClick ? Placements::FastClickBonus : Placements::FastBonus));
    // The controller does not survive a scene load, so the callback holds a Ref and checks it
    // before use.
    Engine::Ref<GamePlayController> self(this);
    Kelvo::KelvoAdsSdk::ShowRewarded(
        [self, row, isDrop, isClick, kind](bool granted) {
            GamePlayController* c = self.Get();
            if (!c) return;
            if (granted) {
                std::string event = isDrop ? (isClick ? "ad_bonusdrop_fastclick_" : "ad_bonusdrop_fast_")
                                           : (isClick ? "ad_bonus_fastclick_" : "ad_bonus_fast_");
                Kelvo::AnalyticsManager::Log(event + kind);
                c->EatBonus(row);
                return;
            }
            if (GamePlayHud* hud = c->Hud()) hud->AddBonusAd(row);
            if (ZuSdk::ZuNotifyController* toasts = ZuSdk::ZuNotifyController::Instance())
                toasts->AddNotify("CHECK INTERNET. PLEASE TRY AGAIN", ZuSdk::TypeNotify::Error);
        },
        placement, Kelvo::KeyValues{std::string("bonus_type"), kind});
    bonusItem->Clear();
}

// Remote config picks one of two routes: straight to the ad, or the choice screen. On the second
// route the pickup stays until the player answers, and it also stays if the screen cannot be
// shown.
void GamePlayController::BonusTouched(BonusItem* bonusItem) {
    if (!bonusItem || !bonusItem->dataBonus) return;
    if (Kelvo::RemoteConfig::CONFIG.bonusEatFast) {
        EatBonusFast(bonusItem, false);
        return;
    }
    auto* offer = ShowGameLayerAs<BonusSelectOffer>(Layers::BonusSelect);
    if (!offer) return;
    // The row is captured now: the item may be cleared before the answer.
    const DataBonusRate row = *bonusItem->dataBonus;
    Engine::Ref<BonusItem> itemRef(bonusItem);
    Engine::Ref<GamePlayController> self(this);
    // A refusal moves the bonus to the HUD as an ad offer. The pickup is cleared after either
    // answer, provided it still exists.
    offer->Init(row, [self, itemRef, row](bool granted) {
        GamePlayController* c = self.Get();
        if (!c) return;
        if (granted) {
            c->EatBonus(row);
        } else if (GamePlayHud* hud = c->Hud()) {
            hud->AddBonusAd(row);
        }
        if (BonusItem* i = itemRef.Get()) i->Clear();
    });
}

// Applies nothing: the row only becomes an ad offer on the HUD, as it does after a refused choice.
// Without a HUD the bonus is lost.
void GamePlayController::BonusArrived(const DataBonusRate& dataBonus) {
    if (GamePlayHud* hud = Hud()) hud->AddBonusAd(dataBonus);
}

void GamePlayController::EatBonus(BonusItem* bonusItem) {
    if (!bonusItem) return;
    if (bonusItem->dataBonus) {
        // Copied because the row overload clears active timed pickups, which can include this one,
        // while the row is still in use.
        const DataBonusRate row = *bonusItem->dataBonus;
        EatBonus(row);
    }
    bonusItem->Clear();
}

// Adds the withdrawal of competing offers to the actual effect. A row with time 0 is instant and
// leaves the other offers alone.
void GamePlayController::EatBonus(const DataBonusRate& dataBonus) {
    EatBonus(dataBonus.bonusType, dataBonus.time);
    if (dataBonus.time <= 0) return;
    // Even a timed bonus that could not start withdraws the other timed offers.
    if (GamePlayHud* hud = Hud()) hud->ClearBonusAd(false);
    // Only active pickups with a timed row are cleared; instant ones stay in play.
    for (auto& ref : bonusItems)
        if (BonusItem* item = ref.Get();
            item && item->gameObject()->activeSelf() && item->dataBonus && item->dataBonus->time > 0)
            item->Clear();
}

// All the overloads end here, where the effect is applied. A positive time also starts the bonus
// timer and the HUD display; a time of 0 or less gives the effect alone.
void GamePlayController::EatBonus(BonusType bonusType, float time) {
    if (time > 0) {
        // Only one timed bonus runs at a time. A second one returns before the effect and before
        // bonusTaken is counted.
        if (game.bonusTimeCur.Running()) return;
        game.curBonusType = bonusType;
        game.bonusTime = time;
        game.bonusTimeCur.Start(time);
        if (GamePlayHud* hud = Hud()) {
            hud->BonusShow(bonusType);
            hud->BonusUpdate(1);
        }
        if (_dinoMe) _dinoMe->BonusShow(bonusType);
    }
    ++game.bonusTaken;
    switch (bonusType) {
        case BonusType::HEART:
            PlayGameSound("sfx_reward");
            if (_dinoMe) _dinoMe->BuffHPMax();
            break;
        case BonusType::LEVEL_MAX:
            PlayGameSound("sfx_dino");
            if (_dinoMe) _dinoMe->SetLevelMax();
            break;
        case BonusType::EXP_X2:
            PlayGameSound("sfx_reward");
            // ExpAdd adds this to expBonusAll, so with a collection bonus of 0.15 the factor
            // becomes 2.15, not 2.3. EndBonus puts it back to 1.
            game.expBonus = 2;
            if (_dinoMe) _dinoMe->ShowLevelMaxFx();
            break;
        case BonusType::BOOM: {
            double sum = 0;
            int destroyed = 0;
            // EndGame(true) takes the enemy off the list, so walk from the back.
            for (size_t i = enemies.size(); i-- > 0;) {
                // The list may have shrunk by more than one entry since the last pass, so the
                // index is checked again.
                if (i >= enemies.size()) continue;
                DinoEnemy* enemy = enemies[i].Get();
                if (!enemy || !enemy->isLive) continue;
                // Streak 0 is passed, so the blast's points do not depend on the current streak.
                // They are summed and credited by one ExpAdd after the loop.
                sum += _data->GetEnemyPoint(enemy->level, 0);
                UpdateKill(enemy->level, 1);
                FxDie(enemy->transform()->position());
                enemy->EndGame(true);
                destroyed += 1;
            }
            // The whole blast counts at once: 5 enemies take a streak of 3 to 8. Even with 0
            // destroyed, the call restarts the streak timer.
            AddStreakCount(destroyed);
            PlayGameSound("sfx_explosion_boom");
            for (int i = 0; i < 4; ++i) PlayGameSound("sfx_attackenemy");
            if (HapticController* haptic = HapticController::Instance()) haptic->VibrateOneHard();
            if (_dinoMe) _dinoMe->ShowBoomFx();
            ExpAdd(sum);
            break;
        }
        case BonusType::IMMORTAL:
            PlayGameSound("sfx_reward");
            // Immortality runs on its own timer, started with the same length as the bonus.
            PlayerImmortal(time);
            break;
        case BonusType::NONE: break;
    }
}

// Undoes the double EXP and the maximum level; the other kinds need nothing here. curBonusType is
// reset last because the checks before it still read it.
void GamePlayController::EndBonus() {
    if (GamePlayHud* hud = Hud()) hud->BonusClear();
    if (game.curBonusType == BonusType::EXP_X2) game.expBonus = 1;
    if (game.curBonusType == BonusType::LEVEL_MAX && _dinoMe) _dinoMe->EndLevelMax();
    game.curBonusType = BonusType::NONE;
}

void GamePlayController::RemoveBonus(BonusItem* bonusItem) {
    if (bonusItem) bonusItem->Clear();
}

void GamePlayController::PlayerEatExp(ExpItem* expItem) {
    if (!expItem) return;
    // A drop without a positive amount is worth a share of the current level's requirement: with
    // expMax 200 and a share of 0.05 it gives 10. ExpAdd then applies the bonus factor to either
    // amount.
    const double amount = expItem->exp > 0 ? expItem->exp : game.expMax * double(_data->expMeatPercentLv);
    ExpAdd(amount);
    if (expPool) expPool->GiveBackObject(expItem->gameObject());
}

// Only the landing point is tested. On or outside the safe border no item is created, and the EXP
// is not credited in any other way.
void GamePlayController::CreateExpDrop(glm::vec3 posStart, glm::vec3 posDrop, double expValue) {
    if (posDrop.x <= xSafeBorder.x || posDrop.x >= xSafeBorder.y || posDrop.z <= ySafeBorder.x ||
        posDrop.z >= ySafeBorder.y)
        return;
    if (!expPool) return;
    Engine::GameObject* object = expPool->BorrowObject();
    ExpItem* item = object ? object->GetComponent<ExpItem>() : nullptr;
    if (!item) {
        Engine::Log::Error("GamePlayController: the EXP pool's template has no ExpItem");
        // The borrowed object goes back even though it is unusable, or the pool would lose it.
        if (object) expPool->GiveBackObject(object);
        return;
    }
    item->exp = expValue;
    item->MoveParabolGlobal(posStart + glm::vec3(0.0f, 1.5f, 0.0f), posDrop, glm::vec3(0.0f), 0.5f, nullptr,
                            Engine::Ease::InSine, 0.0f);
}

// The gold is credited immediately, so the coin is only for show and a missing pool costs the
// player nothing.
void GamePlayController::DropCoin(int gold, glm::vec3 pos) {
    if (DatabaseController* db = DatabaseController::Instance()) db->UpdateGold(gold);
    if (!_goldPool) return;
    if (Engine::GameObject* coin = _goldPool->BorrowObject()) {
        // Placed before it is activated, so the pooled coin does not appear at its previous
        // position.
        coin->transform()->SetPosition(pos);
        coin->SetActive(true);
    }
}

} // namespace Dino
