// EXP, levels, eating, streaks, kills, hits and the in-game ad offer.
#include "framework/ui/ZuCameraShake.h"
#include "game/data/DatabaseController.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMe.h"
#include "game/play/GameAudio.h"
#include "game/play/GameLayers.h"
#include "game/play/GamePlayController.h"
#include "game/play/UIAttackPad.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tween.h"
#include "sdk/RemoteConfig.h"

#include <algorithm>

namespace Dino {

void GamePlayController::ExpAdd(double expAdd) {
    const float factor = expBonus + expBonusAll;
    const double gained = expAdd * double(factor);
    exp += gained;
    expCollected += gained;
    GamePlayHud* hud = Hud();
    if (hud) hud->UpdateExp(expCollected);
    if (exp < expMax) {
        if (hud) hud->UpdateExpProgress(float(exp / expMax));
        return;
    }
    // While the breakthrough offer is open, further levels count from the level it offers.
    const int base = levelPending > 0 ? levelPending : level;
    int n = 0;
    do {
        exp -= expMax;
        n += 1;
        expMax = _data->GetEnemyPoint(base + n, 0) * double(_data->GetKillRequire(base + n));
        if (expMax <= 0) {
            Engine::Log::Error("GamePlayController: level " + std::to_string(base + n) +
                               " needs no EXP; check startPoint and startKill of the tuning");
            break;
        }
    } while (exp >= expMax);
    OpenBreakthrough(base + n);
}

void GamePlayController::OpenBreakthrough(int levelReached) {
    if (levelPending > 0) {
        levelPending = levelReached;
        if (auto* offer = dynamic_cast<BreakthroughOffer*>(breakthroughLayer.Get())) {
            offer->UpdateLevels(levelReached, levelReached + 3);
            return;
        }
    }
    levelPending = levelReached;
    ZuSdk::ZuLayer* layer = ShowGameLayer("LBreakthrough");
    auto* offer = dynamic_cast<BreakthroughOffer*>(layer);
    if (!offer) {
        // No offer screen: the level-up happens as if declined.
        AnswerBreakthrough(false);
        return;
    }
    breakthroughLayer = layer;
    Engine::Ref<GamePlayController> self(this);
    auto answered = std::make_shared<bool>(false);
    offer->Init(levelReached, levelReached + 3, [self, answered](bool accepted) {
        if (*answered || !self) return;
        *answered = true;
        self->AnswerBreakthrough(accepted);
    });
}

void GamePlayController::AnswerBreakthrough(bool accepted) {
    const int reached = levelPending;
    levelPending = 0;
    breakthroughLayer = nullptr;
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
        hud->UpdateExpProgress(float(exp / expMax));
        hud->ShowLevelUpAd(reached + 3);
    }
}

void GamePlayController::LevelUp(int levelUp) {
    level = levelUp;
    if (_dinoMe) {
        _dinoMe->SetLevel(levelUp);
        _dinoMe->AnimClear();
    }
    if (GamePlayHud* hud = Hud()) hud->UpdateLevel(level);
    if (_dinoMe) {
        if (_control && _control->IsMoving())
            _dinoMe->PlayAnimRun();
        else
            _dinoMe->PlayAnimIdle();
    }
    for (auto& ref : enemies)
        if (DinoEnemy* enemy = ref.Get()) enemy->ChangeScale(level, 0.5f);
    if (goGround) {
        Engine::Tween::Cancel(goGround->transform());
        const float s = std::max(0.1f, 1.0f - 0.05f * float(level - 1));
        Engine::Tween::Scale(goGround->transform(), glm::vec3(s), 0.5f);
    }
    const glm::vec3 at = _dinoMe ? _dinoMe->transform()->position() : glm::vec3(0.0f);
    const float dx = Engine::Random::Range(-1.0f, 1.0f);
    const float dz = Engine::Random::Range(-1.0f, 1.0f);
    DropCoin(10, at + glm::vec3(dx, 0.0f, dz));
}

void GamePlayController::LevelUpAds(int levelUpAds) {
    exp = 0;
    expMax = _data->GetEnemyPoint(levelUpAds, 0) * double(_data->GetKillRequire(levelUpAds));
    PlayGameSound("sfx_dino");
    LevelUp(levelUpAds);
    if (GamePlayHud* hud = Hud()) {
        hud->UpdateLevel(levelUpAds);
        hud->UpdateExpProgress(expMax > 0 ? float(exp / expMax) : 0.0f);
    }
}

void GamePlayController::EnemyAttacked(DinoEnemy* enemy) {
    if (!enemy || !enemy->isLive) return;
    const int enemyLevel = enemy->level;
    const int skin = enemy->skin;
    FxDie(enemy->transform()->position());
    // The streak from before this bite multiplies its EXP.
    ExpAdd(_data->GetEnemyPoint(enemyLevel, streakCount));
    AddStreakCount(1);
    UpdateKill(enemyLevel, 1);
    if (skin >= 2) {
        const int charId = _data->GetEnemyIdByLevel(enemyLevel) + 1000 * skin;
        if (const DataCharactor* row = _data->GetCharactorDataById(charId)) {
            const UserSkin* owned =
                DatabaseController::_user ? DatabaseController::_user->GetUserSkinById(charId) : nullptr;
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
    auto* view = FindGameLayer<UnlockCharView>();
    if (!view) view = ShowGameLayerAs<UnlockCharView>("LUnlockChar");
    if (view) view->LoadChar(charId, row);
}

void GamePlayController::OfferInGameAd() {
    if (!Kelvo::RemoteConfig::CONFIG.enableShowInGame || adInGameTime > 0) return;
    GamePlayHud* hud = Hud();
    if (!hud) return;
    GamePlayBonusAd* button = hud->GetBonusAdsUI();
    // The giant form is offered only when it can take effect: never over a running timed
    // bonus (the offer is looked at again at the next bite).
    if (!button && bonusTimeCur <= 0) {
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
    Engine::Ref<Engine::Component> buttonRef(dynamic_cast<Engine::Component*>(button));
    auto* offer = ShowGameLayerAs<BonusSelectOffer>("LBonusSelect");
    if (!offer) {
        adInGameTime = Kelvo::RemoteConfig::CONFIG.timeShowInGame;
        return;
    }
    Engine::Ref<GamePlayController> self(this);
    offer->Init(*row, [self, row, buttonRef](bool granted) {
        GamePlayController* c = self.Get();
        if (!c) return;
        c->adInGameTime = Kelvo::RemoteConfig::CONFIG.timeShowInGame;
        if (!granted) return;
        c->EatBonus(*row);
        if (GamePlayHud* h = c->Hud())
            if (Engine::Component* b = buttonRef.Get()) h->RemoveBonusAd(dynamic_cast<GamePlayBonusAd*>(b));
    });
}

void GamePlayController::AddStreakCount(int add) {
    streakCount += add;
    if (streakCount > 2)
        if (GamePlayHud* hud = Hud()) hud->StreakShow(streakCount);
    streakTime = streakTimeCur = _data->GetStreakTime(streakCount);
    streakTimeHide = streakTime / 10;
}

void GamePlayController::UpdateKill(int enemyLevel, int kill) {
    totalKill += kill;
    kills[enemyLevel] += kill;
}

void GamePlayController::PlayerAttacked() {
    if (_dinoMe) FxDie(_dinoMe->transform()->position());
    if (_cameraShake) _cameraShake->ShakeCamera();
    if (GamePlayHud* hud = Hud()) hud->AttackedShow();
}

void GamePlayController::PlayerImmortal(float time) {
    immortalTime = time;
    if (_dinoMe) _dinoMe->SetImmortal(true);
}

void GamePlayController::LoadExpBonusAll() {
    const float total = GetTotalBonusExp();
    expBonusAll = total / 100;
    if (GamePlayHud* hud = Hud()) hud->UpdateExpBonus(total);
}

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
