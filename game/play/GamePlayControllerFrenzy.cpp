// Frenzy scheduling: the bag of kinds, the warning 5 s ahead, the start, and meteor game.kills.
#include "game/data/DatabaseController.h"
#include "game/play/DinoEnemy.h"
#include "game/play/FrenzyKind.h"
#include "game/play/GamePlayController.h"
#include "platform/engine/Random.h"
#include "sdk/RemoteConfig.h"

#include <algorithm>

namespace Dino {

namespace {

// Removes a single entry, so a kind listed twice in the table keeps its other one. A kind that is
// not in the list changes nothing.
void RemoveFirst(std::vector<FrenzyType>& list, FrenzyType kind) {
    auto it = std::find(list.begin(), list.end(), kind);
    if (it != list.end()) list.erase(it);
}

// The list must not be empty, since the index is drawn from 0 up to its size. A kind listed twice
// is twice as likely.
FrenzyType DrawFrom(const std::vector<FrenzyType>& list) {
    return list[size_t(Engine::Random::Range(0, int(list.size())))];
}

} // namespace

// Sets up frenzyLast, which holds the kind that comes next, and frenzyList, the bag of the
// remaining kinds.
void GamePlayController::FrenzyInit() {
    game.frenzyList.clear();
    if (_data->frenzies.empty()) {
        game.frenzyLast = FrenzyType::NONE;
        return;
    }
    // Before the unlock the first row is fixed and the bag stays empty, which makes
    // ChooseNextFrenzy keep repeating that row.
    if (LifetimeKills() < double(Kelvo::RemoteConfig::CONFIG.frenzyUnlock)) {
        game.frenzyLast = _data->frenzies.front();
        return;
    }
    game.frenzyLast = DrawFrom(_data->frenzies);
    // With A, B and C in the table and B drawn, the bag holds A and C.
    game.frenzyList = _data->frenzies;
    RemoveFirst(game.frenzyList, game.frenzyLast);
}

FrenzyContext GamePlayController::Frenzies() {
    return FrenzyContext{*this,
                         game,
                         *_data,
                         goSpwamPos,
                         special5Pos,
                         xBorder,
                         _meteoControl,
                         _dinoCircleControl,
                         _dinoMaxFrenzyControl};
}

// Prepares the kind that FrenzyStart will run later, so frenzyLast must not change between the two
// calls. The HUD is told even when there is no kind to prepare.
void GamePlayController::FrenzyWarning() {
    if (const FrenzyKind* kind = FrenzyKindOf(game.frenzyLast)) {
        FrenzyContext context = Frenzies();
        // The arena empties before the frenzy.
        if (kind->BlocksSpawning()) StopSpwan();
        kind->Prepare(context);
    }
    if (GamePlayHud* hud = Hud()) hud->FreenzyShow(game.frenzyLast);
}

void GamePlayController::FrenzyStart() {
    if (const FrenzyKind* kind = FrenzyKindOf(game.frenzyLast)) {
        FrenzyContext context = Frenzies();
        // Stops spawning even if no warning came first; after a warning it sets the same state
        // again.
        if (kind->BlocksSpawning()) StopSpwan();
        kind->Start(context);
    } else {
        // Nothing to run (an empty frenzy table): count down to the next one.
        game.timeFreenzy.Start(_data->tFrenzy);
    }
    // Chosen only after the start, because the code above still reads frenzyLast. From here on it
    // names the next frenzy, not the running one.
    ChooseNextFrenzy();
}

// Swaps the kind just run with one drawn from the bag: after B, a bag of A and C may give C and
// keep A and B. B returns only after the draw, so it cannot repeat at once unless the table lists
// it twice.
void GamePlayController::ChooseNextFrenzy() {
    if (!game.frenzyList.empty()) {
        const FrenzyType next = DrawFrom(game.frenzyList);
        game.frenzyList.push_back(game.frenzyLast);
        RemoveFirst(game.frenzyList, next);
        game.frenzyLast = next;
        return;
    }
    // An empty bag can fill during a game once the kills suffice: with an unlock at 100, 90
    // lifetime kills plus 12 in this game open the full table. Otherwise frenzyLast stays and the
    // same kind runs again.
    if (!_data->frenzies.empty() &&
        LifetimeKills() + game.totalKill >= double(Kelvo::RemoteConfig::CONFIG.frenzyUnlock)) {
        game.frenzyList = _data->frenzies;
        game.frenzyLast = DrawFrom(game.frenzyList);
        RemoveFirst(game.frenzyList, game.frenzyLast);
    }
}

// Restarts only the countdown. Unlike FrenzyEnded, it leaves a spawning stop in place.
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
    // An enemy already dead is skipped, so a second blast cannot drop its EXP twice.
    if (!enemy || !enemy->isLive) return;
    const glm::vec3 at = enemy->transform()->position();
    FxDie(at);
    // The current streak still raises the value of the drop, although this kill does not extend
    // the streak.
    const double points = _data->GetEnemyPoint(enemy->level, game.streakCount);
    const glm::vec3 to = at + glm::vec3(Engine::Random::Range(-0.4f, 0.4f), 0.0f, Engine::Random::Range(-0.4f, 0.4f));
    CreateExpDrop(at, to, points);
    enemy->EndGame(true);
}

} // namespace Dino
