// Frenzy scheduling: the bag of kinds, the warning 5 s ahead, the start, and meteor game.kills.
#include "game/data/DatabaseController.h"
#include "game/play/DinoCircleFrenzyController.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMax1.h"
#include "game/play/GamePlayController.h"
#include "game/play/MeteoFrenzyController.h"
#include "platform/engine/Random.h"
#include "sdk/RemoteConfig.h"

#include <algorithm>

namespace Dino {

namespace {

void RemoveFirst(std::vector<FrenzyType>& list, FrenzyType kind) {
    auto it = std::find(list.begin(), list.end(), kind);
    if (it != list.end()) list.erase(it);
}

FrenzyType DrawFrom(const std::vector<FrenzyType>& list) {
    return list[size_t(Engine::Random::Range(0, int(list.size())))];
}

} // namespace

void GamePlayController::FrenzyInit() {
    game.frenzyList.clear();
    if (_data->frenzies.empty()) {
        game.frenzyLast = FrenzyType::NONE;
        return;
    }
    if (LifetimeKills() < double(Kelvo::RemoteConfig::CONFIG.frenzyUnlock)) {
        game.frenzyLast = _data->frenzies.front();
        return;
    }
    game.frenzyLast = DrawFrom(_data->frenzies);
    game.frenzyList = _data->frenzies;
    RemoveFirst(game.frenzyList, game.frenzyLast);
}

void GamePlayController::FrenzyWarning() {
    const bool timedRunning = game.bonusTimeCur.Running();
    if (game.frenzyLast == FrenzyType::METEOR_RAIN || game.frenzyLast == FrenzyType::DINO_CIRCLE ||
        game.frenzyLast == FrenzyType::DINO_BOSS) {
        // The arena empties before the frenzy.
        game.stopSpwam = true;
        game.timeSpwanNext.Start(-1);
    }
    if (game.frenzyLast == FrenzyType::CRAZY_DINO) {
        const int a = Engine::Random::Range(0, 10);
        if (!timedRunning) {
            game.fixedNextBonus = a < 5 ? BonusType::BOOM : BonusType::LEVEL_MAX;
            game.bonusTimeNext.Start(1);
        } else if (a <= 6) {
            game.fixedNextBonus = BonusType::BOOM;
            game.bonusTimeNext.Start(0.25f);
        }
    }
    if ((game.frenzyLast == FrenzyType::METEOR_RAIN || game.frenzyLast == FrenzyType::DINO_BOSS) && !timedRunning) {
        game.fixedNextBonus = BonusType::IMMORTAL;
        game.bonusTimeNext.Start(0.25f);
    }
    if (GamePlayHud* hud = Hud()) hud->FreenzyShow(game.frenzyLast);
}

void GamePlayController::FrenzyStart() {
    switch (game.frenzyLast) {
        case FrenzyType::CRAZY_DINO: {
            // Positions first: spawning may not touch the markers, but it must not see a list
            // that grows while it is walked either.
            std::vector<glm::vec3> points;
            for (auto& p : goSpwamPos)
                if (p) points.push_back(p->transform()->position());
            for (const glm::vec3& p : points) SpwamEnemy(p, {-p.x, 0.0f, p.z}, 1.0f);
            game.timeFreenzy.Start(_data->tFrenzy);
            break;
        }
        case FrenzyType::METEOR_RAIN:
            StopSpwan();
            if (_meteoControl)
                _meteoControl->StartGame();
            else
                FrenzyEnded();
            break;
        case FrenzyType::DINO_CIRCLE:
            StopSpwan();
            if (_dinoCircleControl)
                _dinoCircleControl->StartGame(special5Pos);
            else
                FrenzyEnded();
            break;
        case FrenzyType::DINO_BOSS:
            StopSpwan();
            if (_dinoMaxFrenzyControl)
                _dinoMaxFrenzyControl->StartGame(special5Pos, xBorder);
            else
                FrenzyEnded();
            break;
        case FrenzyType::NONE:
            // Nothing to run (an empty frenzy table): count down to the next one.
            game.timeFreenzy.Start(_data->tFrenzy);
            break;
    }
    ChooseNextFrenzy();
}

void GamePlayController::ChooseNextFrenzy() {
    if (!game.frenzyList.empty()) {
        const FrenzyType next = DrawFrom(game.frenzyList);
        game.frenzyList.push_back(game.frenzyLast);
        RemoveFirst(game.frenzyList, next);
        game.frenzyLast = next;
        return;
    }
    if (!_data->frenzies.empty() &&
        LifetimeKills() + game.totalKill >= double(Kelvo::RemoteConfig::CONFIG.frenzyUnlock)) {
        game.frenzyList = _data->frenzies;
        game.frenzyLast = DrawFrom(game.frenzyList);
        RemoveFirst(game.frenzyList, game.frenzyLast);
    }
}

void GamePlayController::FrenzyStartNext() { game.timeFreenzy.Start(_data->tFrenzy); }

void GamePlayController::FrenzyEnded() {
    game.stopSpwam = false;
    game.timeFreenzy.Start(_data->tFrenzy);
}

void GamePlayController::StopSpwan() {
    game.stopSpwam = true;
    game.timeSpwanNext.Start(-1);
}

void GamePlayController::ResumeSpwan() { game.stopSpwam = false; }

void GamePlayController::EnemyDestroyed(DinoEnemy* enemy) {
    if (!enemy || !enemy->isLive) return;
    const glm::vec3 at = enemy->transform()->position();
    FxDie(at);
    const double points = _data->GetEnemyPoint(enemy->level, game.streakCount);
    const glm::vec3 to = at + glm::vec3(Engine::Random::Range(-0.4f, 0.4f), 0.0f, Engine::Random::Range(-0.4f, 0.4f));
    CreateExpDrop(at, to, points);
    enemy->EndGame(true);
}

} // namespace Dino
