// Arena measurement and enemy spawning.
#include "game/data/DatabaseController.h"
#include "game/data/GameConfig.h"
#include "game/play/CameraController.h"
#include "game/play/DinoCircleFrenzyController.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMax1.h"
#include "game/play/DinoMe.h"
#include "game/play/GamePlayController.h"
#include "game/play/UIAttackPad.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiLayout.h"
#include "sdk/RemoteConfig.h"

#include <algorithm>

namespace Dino {

// Maps a UI marker to an arena point by its screen ray; a missing marker or camera yields the
// origin, so the borders built from it stay defined numbers.
glm::vec3 GamePlayController::Project(const Engine::Ref<Engine::GameObject>& marker) const {
    if (!marker || !_camera) return glm::vec3(0.0f);
    return _camera->ScreenUIPointToRay(marker.Get());
}

void GamePlayController::LoadSpwamPosition() {
    // The markers are UI: place them for the current screen before they are measured.
    Engine::UiLayout::Prepare(Engine::Screen::size());
    const size_t n = goSpwamUIPos.size();
    if (goSpwamPos.size() < 2 * n)
        Engine::Log::Error("GamePlayController: " + std::to_string(goSpwamPos.size()) + " spawn points for " +
                           std::to_string(n) + " markers; the missing ones are skipped");
    // Each marker places two points: i on its own side and i + n mirrored across x = 0. With three
    // markers, a projected x of -4 puts point 0 at -5.5 and point 3 at 5.5, both at the marker's
    // z.
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 v = Project(goSpwamUIPos[i]);
        const float a = v.x - 1.5f;
        if (i < goSpwamPos.size() && goSpwamPos[i]) goSpwamPos[i]->transform()->SetPosition({a, 0.0f, v.z});
        if (i + n < goSpwamPos.size() && goSpwamPos[i + n])
            goSpwamPos[i + n]->transform()->SetPosition({-a, 0.0f, v.z});
    }
    // The cache holds the same points in an order of its own: SpwamEnemy reshuffles it to track
    // the blocked point, while goSpwamPos must keep its order because indices encode the side.
    goSpwamCache = goSpwamPos;

    if (goSpwamPos.size() >= 2 && goSpwamPos[0] && goSpwamPos[1]) {
        const glm::vec3 p0 = goSpwamPos[0]->transform()->position();
        const float z0 = p0.z;
        const float d = z0 - goSpwamPos[1]->transform()->position().z;
        // Bonus points sit halfway between spawn rows: with the first two rows at z 6 and 4, d is
        // 2 and the points land at 5, 3, 1 and so on.
        for (size_t j = 0; j < goSpwamBonusPos.size(); ++j)
            if (goSpwamBonusPos[j])
                goSpwamBonusPos[j]->transform()->SetPosition({p0.x, 0.0f, z0 - 0.5f * d - float(j) * d});
    }

    const glm::vec3 tr = Project(goUIBorderRightTop);
    const glm::vec3 bl = Project(goUIBorderLeftBottom);
    xBorder = {bl.x, tr.x};
    yBorder = {bl.z, tr.z};
    dropEndPos = bl.z - 0.5f;
    const float e = (tr.x - bl.x) / 4;
    dropPos = {{bl.x + e, 0.0f, tr.z + 0.5f}, {bl.x + 2 * e, 0.0f, tr.z + 0.5f}, {bl.x + 3 * e, 0.0f, tr.z + 0.5f}};

    const glm::vec3 st = Project(goUIBorderRightSafeTop);
    const glm::vec3 sb = Project(goUIBorderLeftSafeBottom);
    xSafeBorder = {sb.x, st.x};
    ySafeBorder = {sb.z, st.z};
    if (_control) {
        _control->xBorder = xSafeBorder;
        _control->zBorder = ySafeBorder;
    }

    // Five points laid out like the pips of a die: with x from -4 to 4 and z from -6 to 8, h is 2,
    // t is 6 and m is 2, so the corners lie at x -2 and 2, z 4 and -4, and the centre at 0, 0.
    const float h = (st.x - sb.x) / 4;
    const float t = st.z - 2;
    const float m = (t - sb.z) / 6;
    special5Pos = {{sb.x + h, 0.0f, t - m},
                   {sb.x + 3 * h, 0.0f, t - m},
                   {sb.x + 2 * h, 0.0f, t - 3 * m},
                   {sb.x + h, 0.0f, t - 5 * m},
                   {sb.x + 3 * h, 0.0f, t - 5 * m}};

    if (_dinoMaxFrenzyControl) _dinoMaxFrenzyControl->Init(xSafeBorder, ySafeBorder);
    if (_dinoCircleControl) _dinoCircleControl->Init(xBorder, yBorder);
}

void GamePlayController::SpwamEnemy() {
    if (goSpwamPos.empty()) return;
    const int count = int(goSpwamPos.size());
    // The balance corrects itself: a draw from the low indices makes the next such draw ten points
    // less likely, a high one ten points more. At 50, a low pick leaves 40.
    int index;
    // A whole number 0…99: at a balance of 0 the marker side is never drawn, at 100 always.
    if (float(Engine::Random::Range(0, 100)) < game.spwamAPercent) {
        // The max keeps this range from being empty when the middle index is 0; the min below
        // leaves at least the last point to the other side.
        index = Engine::Random::Range(0, std::max(game.spwamMiddleIndex, 1));
        game.spwamAPercent -= 10;
    } else {
        index = Engine::Random::Range(std::min(game.spwamMiddleIndex, count - 1), count);
        game.spwamAPercent += 10;
    }
    Engine::Ref<Engine::GameObject> point = goSpwamPos[size_t(index)];
    // Only a pick of the blocked point (the cache's first entry) swaps it for another one.
    if (goSpwamCache.size() >= 2 && point == goSpwamCache.front()) {
        // With the cache A, B, C, D and A drawn, a pick of C leaves C, B, D, A: C is used now and
        // is the blocked one next. Removing A first keeps it out of the draw, and the size check
        // leaves at least one candidate.
        goSpwamCache.erase(goSpwamCache.begin());
        const size_t pick = size_t(Engine::Random::Range(0, int(goSpwamCache.size())));
        Engine::Ref<Engine::GameObject> other = goSpwamCache[pick];
        goSpwamCache.erase(goSpwamCache.begin() + std::ptrdiff_t(pick));
        goSpwamCache.push_back(point);
        goSpwamCache.insert(goSpwamCache.begin(), other);
        point = other;
    }
    if (!point) return;
    const glm::vec3 p = point->transform()->position();
    SpwamEnemy(p, {-p.x, 0.0f, p.z}, 1.0f);
}

void GamePlayController::SpwamEnemy(glm::vec3 posStart, glm::vec3 posEnd, float speedRate) {
    if (!_enemyPool) return;
    int enemyLevel = game.level;
    // At level 1, enemies get the game's own level until two are listed; otherwise the data
    // controller chooses it.
    if (game.level > 1 || enemies.size() >= 2)
        enemyLevel = _data->GetEnemyLevelSpwam(game.level, game.timeFreenzy.Remaining());
    DinoEnemy* enemy = _enemyPool->BorrowObject<DinoEnemy>();
    if (!enemy) {
        Engine::Log::Error("GamePlayController: the enemy pool's template has no DinoEnemy");
        return;
    }
    int skin = 0;
    const auto& config = Kelvo::RemoteConfig::CONFIG;
    const double reached = LifetimeKills() + game.totalKill;
    // A speed rate other than 1 skips this roll and keeps skin 0. The skin is rolled only after
    // the special roll succeeds, so its rate is a share of special monsters, not of all enemies.
    if (speedRate == 1.0f && config.specialMonsterRate > 0 && reached >= double(config.frenzyUnlock / 2)) {
        if (Engine::Random::Range(0.0f, 100.0f) < config.specialMonsterRate) {
            speedRate = GameConfig::SPECIAL_MONSTER_SPEED;
            skin = Engine::Random::Range(0.0f, 100.0f) < config.skinMonsterRate ? 2 : 0;
        }
    }
    enemy->SetArena(Engine::Ref<Arena>(this));
    enemy->Init(enemyLevel, skin, posStart, posEnd, speedRate);
    enemy->ChangeScale(game.level, -1);
    enemies.emplace_back(enemy);
}

void GamePlayController::GiveBackEnemy(DinoEnemy* enemy, bool remove) {
    if (!enemy) return;
    if (_enemyPool) _enemyPool->GiveBackObject(enemy->gameObject());
    // Pass false while iterating over enemies, since the erase invalidates iterators; the entry
    // then stays listed.
    if (remove) {
        Engine::Ref<DinoEnemy> ref(enemy);
        auto it = std::find(enemies.begin(), enemies.end(), ref);
        if (it != enemies.end()) enemies.erase(it);
    }
}

} // namespace Dino
