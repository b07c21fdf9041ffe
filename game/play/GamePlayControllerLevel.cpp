// EXP, levels, eating, streaks, game.kills, hits and the in-game ad offer.
#include "framework/ui/ZuCameraShake.h"
#include "game/play/ArenaJuice.h"
#include "game/data/DatabaseController.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMe.h"
#include "game/play/GameAudio.h"
#include "game/play/GameLayers.h"
#include "game/play/GameNames.h"
#include "game/play/GamePlayController.h"
#include "game/play/Threat.h"
#include "game/play/UIAttackPad.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tween.h"
#include "sdk/RemoteConfig.h"

#include <algorithm>

namespace Dino {

// game.exp is the progress within the level and is spent on level-ups; game.expCollected is the
// running total and is not reduced here. With expBonus 2 and expBonusAll 0.15, an award of 10 adds
// 21.5 to both.
void GamePlayController::ExpAdd(double expAdd) {
    const float factor = game.expBonus + game.expBonusAll;
    const double gained = expAdd * double(factor);
    game.exp += gained;
    game.expCollected += gained;
    GamePlayHud* hud = Hud();
    if (hud) hud->UpdateExp(game.expCollected);
    if (game.exp < game.expMax) {
        if (hud) hud->UpdateExpProgress(float(game.exp / game.expMax));
        return;
    }
    // While the breakthrough offer is open, further levels count from the game.level it offers.
    const int base = game.levelPending > 0 ? game.levelPending : game.level;
    int n = 0;
    // Each pass pays for one level and then loads the next requirement. From level 1 with 250 EXP
    // and requirements of 100, 120 and 150, it leaves 150, then 30, and stops with n = 2 at level
    // 3.
    do {
        game.exp -= game.expMax;
        n += 1;
        game.expMax = _data->GetEnemyPoint(base + n, 0) * double(_data->GetKillRequire(base + n));
        // A requirement of 0 would never use up the EXP, and the loop would not end.
        if (game.expMax <= 0) {
            Engine::Log::Error("GamePlayController: level " + std::to_string(base + n) +
                               " needs no EXP; check startPoint and startKill of the tuning");
            break;
        }
    } while (game.exp >= game.expMax);
    // game.exp and game.expMax already belong to the reached level, but game.level changes only
    // when the offer is answered.
    OpenBreakthrough(base + n);
}

// A positive levelPending means an offer awaits its answer. A further level-up then raises that
// offer instead of stacking a second one; if its layer is gone, a new one is opened.
void GamePlayController::OpenBreakthrough(int levelReached) {
    if (game.levelPending > 0) {
        game.levelPending = levelReached;
        if (auto* offer = dynamic_cast<BreakthroughOffer*>(game.breakthroughLayer.Get())) {
            offer->UpdateLevels(levelReached, levelReached + 3);
            return;
        }
    }
    // Set before the screen is shown, because AnswerBreakthrough takes the level from here, also
    // when no screen appears.
    game.levelPending = levelReached;
    ZuSdk::ZuLayer* layer = ShowGameLayer(Layers::Breakthrough);
    auto* offer = dynamic_cast<BreakthroughOffer*>(layer);
    if (!offer) {
        // No offer screen: the game.level-up happens as if declined.
        AnswerBreakthrough(false);
        return;
    }
    game.breakthroughLayer = layer;
    Engine::Ref<GamePlayController> self(this);
    // Shared by all copies of the callback, so only the first answer counts and a repeated one
    // cannot level up again.
    auto answered = std::make_shared<bool>(false);
    offer->Init(levelReached, levelReached + 3, [self, answered](bool accepted) {
        if (*answered || !self) return;
        *answered = true;
        self->AnswerBreakthrough(accepted);
    });
}

void GamePlayController::AnswerBreakthrough(bool accepted) {
    // Read at answer time because the offer may have grown while open. Opened at level 4 and
    // raised to 5, it gives 8 when accepted and 5 when declined. Clearing it makes ExpAdd count
    // from game.level again.
    const int reached = game.levelPending;
    game.levelPending = 0;
    game.breakthroughLayer = nullptr;
    if (reached <= 0) return;
    if (accepted) {
        LevelUpAds(reached + 3);
        if (GamePlayHud* hud = Hud()) hud->HideLevelUpAd();
        return;
    }
    PlayGameSound("sfx_reward");
    LevelUp(reached);
    if (GamePlayHud* hud = Hud()) {
        hud->UpdateLevel(reached);
        // ExpAdd has already moved both values to the reached level, so the leftover EXP shows as
        // progress. The accepted branch discards it instead.
        hud->UpdateExpProgress(float(game.exp / game.expMax));
        hud->ShowLevelUpAd(reached + 3);
    }
}

// Applies the level to the player, HUD, enemies and ground. EXP and its requirement are left
// alone, so callers must set them for the new level first.
void GamePlayController::LevelUp(int levelUp) {
    // Taken before game.level changes, so that the end of the method can tell whether the tier
    // rose.
    const int tierBefore = _data ? TierOf(*_data, game.level) : 1;
    game.level = levelUp;
    if (_dinoMe) {
        _dinoMe->SetLevel(levelUp);
        _dinoMe->AnimClear();
    }
    if (GamePlayHud* hud = Hud()) hud->UpdateLevel(game.level);
    // AnimClear dropped the animation, so it is started again to match whether the pad is moving.
    if (_dinoMe) {
        if (_control && _control->IsMoving())
            _dinoMe->PlayAnimRun();
        else
            _dinoMe->PlayAnimIdle();
    }
    for (auto& ref : enemies)
        if (DinoEnemy* enemy = ref.Get()) enemy->ChangeScale(game.level, 0.5f);
    if (goGround) {
        // Ends a scale still running from an earlier level-up, so that two tweens do not work on
        // the same ground.
        Engine::Tween::Cancel(goGround->transform());
        // The ground shrinks by 0.05 per level: 1.0 at level 1, 0.8 at level 5, and 0.1 from level
        // 19 on.
        const float s = std::max(0.1f, 1.0f - 0.05f * float(game.level - 1));
        Engine::Tween::Scale(goGround->transform(), glm::vec3(s), 0.5f);
    }
    const glm::vec3 at = _dinoMe ? _dinoMe->transform()->position() : glm::vec3(0.0f);
    const float dx = Engine::Random::Range(-1.0f, 1.0f);
    const float dz = Engine::Random::Range(-1.0f, 1.0f);
    // Paid once per call, so a jump over several levels also gives 10.
    DropCoin(10, at + glm::vec3(dx, 0.0f, dz));
    if (ArenaJuice* juice = _juice.Get()) {
        juice->Gold(at + glm::vec3(dx, 0.0f, dz), 10);
        const int tier = _data ? TierOf(*_data, game.level) : 1;
        if (tier > tierBefore) juice->TierUp(at, tier);
    }
}

void GamePlayController::LevelUpAds(int levelUpAds) {
    game.exp = 0;
    // ExpAdd left the requirement of the level reached without the ad, so it is computed again for
    // the higher one.
    game.expMax = _data->GetEnemyPoint(levelUpAds, 0) * double(_data->GetKillRequire(levelUpAds));
    PlayGameSound("sfx_dino");
    LevelUp(levelUpAds);
    if (GamePlayHud* hud = Hud()) {
        hud->UpdateLevel(levelUpAds);
        hud->UpdateExpProgress(game.expMax > 0 ? float(game.exp / game.expMax) : 0.0f);
    }
}

void GamePlayController::EnemyAttacked(DinoEnemy* enemy) {
    if (!enemy || !enemy->isLive) return;
    // The level, skin and position are read up front, since EndGame finishes the enemy at the end.
    const int enemyLevel = enemy->level;
    const int skin = enemy->skin;
    const glm::vec3 at = enemy->transform()->position();
    FxDie(at);
    // The streak from before this bite multiplies its EXP.
    const double exp = _data->GetEnemyPoint(enemyLevel, game.streakCount);
    if (ArenaJuice* juice = _juice.Get())
        juice->Bite(at, exp * double(game.expBonus + game.expBonusAll), game.streakCount + 1);
    ExpAdd(exp);
    AddStreakCount(1);
    UpdateKill(enemyLevel, 1);
    if (skin >= 2) {
        // The skin number forms the thousands: base id 7 with skin 2 gives 2007.
        const int charId = _data->GetEnemyIdByLevel(enemyLevel) + 1000 * skin;
        if (const DataCharactor* row = _data->GetCharactorDataById(charId)) {
            const UserSkin* owned =
                DatabaseController::_user ? DatabaseController::_user->GetUserSkinById(charId) : nullptr;
            // Judged before UpdateSkin adds the progress. From 90 percent on, the panel appears
            // only for the bite that completes the skin: 95 plus 5 shows it, 92 plus 5 does not,
            // and a finished skin stays silent.
            const bool show =
                !owned || owned->percent < 90 || (owned->percent < 100 && owned->percent + row->percentPer >= 100);
            if (DatabaseController* db = DatabaseController::Instance()) db->UpdateSkin(charId, row->percentPer);
            if (show) ShowUnlockProgress(charId, *row);
        }
    }
    enemy->EndGame(true);
    OfferInGameAd();
}

void GamePlayController::ShowUnlockProgress(int charId, const DataCharactor& row) {
    // A panel already open is reused, so quick bites update it instead of stacking new ones.
    auto* view = FindGameLayer<UnlockCharView>();
    if (!view) view = ShowGameLayerAs<UnlockCharView>(Layers::UnlockChar);
    if (view) view->LoadChar(charId, row);
}

void GamePlayController::OfferInGameAd() {
    if (!Kelvo::RemoteConfig::CONFIG.enableShowInGame || game.adInGameTime.Running()) return;
    GamePlayHud* hud = Hud();
    if (!hud) return;
    GamePlayBonusAd* button = hud->GetBonusAdsUI();
    // The giant form is offered only when it can take effect: never over a running timed
    // bonus (the offer is looked at again at the next bite).
    if (!button && !game.bonusTimeCur.Running()) {
        for (const DataBonusRate& row : _data->bonusRates)
            if (row.bonusType == BonusType::LEVEL_MAX) {
                hud->AddBonusAd(row);
                break;
            }
        button = hud->GetBonusAdsUI();
    }
    if (!button) return;
    const std::optional<DataBonusRate> row = button->OfferedBonus();
    if (!row) return;
    // The HUD button may be gone by the time the player answers, so it is held by a Ref and looked
    // up again.
    Engine::Ref<Engine::Component> buttonRef(dynamic_cast<Engine::Component*>(button));
    auto* offer = ShowGameLayerAs<BonusSelectOffer>(Layers::BonusSelect);
    if (!offer) {
        // The wait starts even without a screen, or every bite would try to open it again.
        game.adInGameTime.Start(Kelvo::RemoteConfig::CONFIG.timeShowInGame);
        return;
    }
    Engine::Ref<GamePlayController> self(this);
    offer->Init(*row, [self, row, buttonRef](bool granted) {
        GamePlayController* c = self.Get();
        if (!c) return;
        // The wait counts from the answer, whether granted or refused.
        c->game.adInGameTime.Start(Kelvo::RemoteConfig::CONFIG.timeShowInGame);
        if (!granted) return;
        c->EatBonus(*row);
        if (GamePlayHud* h = c->Hud())
            if (Engine::Component* b = buttonRef.Get()) h->RemoveBonusAd(dynamic_cast<GamePlayBonusAd*>(b));
    });
}

// Extends the streak and restarts its time window, whose length comes from the new count. The HUD
// shows streaks from 3 up.
void GamePlayController::AddStreakCount(int add) {
    game.streakCount += add;
    if (game.streakCount > 2)
        if (GamePlayHud* hud = Hud()) hud->StreakShow(game.streakCount);
    if (ArenaJuice* juice = _juice.Get(); juice && _dinoMe && ArenaJuice::IsStreakCallout(game.streakCount))
        juice->Streak(_dinoMe->transform()->position(), game.streakCount);
    game.streakTime = _data->GetStreakTime(game.streakCount);
    game.streakTimeCur.Start(game.streakTime);
    // A tenth of the window: 3 gives 0.3.
    game.streakTimeHide = game.streakTime / 10;
}

void GamePlayController::UpdateKill(int enemyLevel, int kill) {
    // ChooseNextFrenzy adds this total to the lifetime kills when it checks the unlock.
    game.totalKill += kill;
    game.kills[enemyLevel] += kill;
}

// Gives only the feedback of a hit; no health is taken here.
void GamePlayController::PlayerAttacked() {
    if (_dinoMe) FxDie(_dinoMe->transform()->position());
    if (_cameraShake) _cameraShake->ShakeCamera();
    if (GamePlayHud* hud = Hud()) hud->AttackedShow();
}

void GamePlayController::PlayerImmortal(float time) {
    // Starts the time afresh, so a second call replaces what was left instead of adding to it.
    game.immortalTime.Start(time);
    if (_dinoMe) _dinoMe->SetImmortal(true);
}

void GamePlayController::LoadExpBonusAll() {
    const float total = GetTotalBonusExp();
    // The total is in percent and ExpAdd needs a fraction: 15 becomes 0.15, which makes the normal
    // factor 1.15. The HUD receives the percent value.
    game.expBonusAll = total / 100;
    if (GamePlayHud* hud = Hud()) hud->UpdateExpBonus(total);
}

// Adds up the bonuses of completed skins only, each at its owned level: completed skins worth 5
// and 10 give 15, and one at 99 percent adds nothing. Without tuning data or a user the total is
// 0.
float GamePlayController::GetTotalBonusExp() const {
    float total = 0;
    if (!_data || !DatabaseController::_user) return total;
    for (const DataCharactor& row : _data->dataChars) {
        const UserSkin* owned = DatabaseController::_user->GetUserSkinById(row.id);
        if (owned && owned->percent >= 100) total += row.GetExpBonus(owned->level);
    }
    return total;
}

} // namespace Dino
