/*
 * Runs a timed wave of enemies from a portal, driven by Update. Init must run first to lay out the
 * exits; StartGame then shuffles them into vtargets, resets the timers and sets isLive. One
 * countdown, curTimeWait, serves both the opening and the closing pause, and curEnemySpwam tells
 * the two apart. When the closing pause is over, the arena is told through FrenzyEnded, whereas a
 * direct call to EndGame reports nothing.
 */
#include "game/play/DinoCircleFrenzyController.h"

#include "framework/services/ZuCommon.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Dino {

void DinoCircleFrenzyController::Init(const glm::vec2& xBorder, const glm::vec2& yBorder) {
    posEndTop.clear();
    posEndBotom.clear();
    posEndLeft.clear();
    posEndRight.clear();
    // Fifths of the width give four inner points clear of the corners: borders −5 and 5 make a = 2
    // and x = −3, −1, 1, 3. The sides use eighths for seven points in the same way.
    const float a = (xBorder.y - xBorder.x) / 5.0f;
    for (int i = 0; i < 4; ++i) {
        const float x = xBorder.x + a + a * static_cast<float>(i);
        posEndBotom.emplace_back(x, 0.0f, yBorder.x - kExitOutside);
        posEndTop.emplace_back(x, 0.0f, yBorder.y + kExitOutside);
    }
    const float b = (yBorder.y - yBorder.x) * 0.125f;
    for (int i = 0; i < 7; ++i) {
        const float z = yBorder.x + b + b * static_cast<float>(i);
        posEndLeft.emplace_back(xBorder.x - kExitOutside, 0.0f, z);
        posEndRight.emplace_back(xBorder.y + kExitOutside, 0.0f, z);
    }
    isLive = false;
}

void DinoCircleFrenzyController::StartGame(const std::vector<glm::vec3>& special5Pos) {
    if (goPortal) {
        if (!special5Pos.empty()) {
            const int at = Engine::Random::Range(0, static_cast<int>(special5Pos.size()));
            goPortal->transform()->SetPosition(special5Pos[static_cast<size_t>(at)]);
        }
        goPortal->SetActive(true);
    }
    std::vector<glm::vec3> exits;
    exits.reserve(posEndTop.size() + posEndBotom.size() + posEndLeft.size() + posEndRight.size());
    exits.insert(exits.end(), posEndTop.begin(), posEndTop.end());
    exits.insert(exits.end(), posEndBotom.begin(), posEndBotom.end());
    exits.insert(exits.end(), posEndLeft.begin(), posEndLeft.end());
    exits.insert(exits.end(), posEndRight.begin(), posEndRight.end());
    vtargets = ZuSdk::ZuCommon::Shuffle(exits);
    curTimeWait = timeDelay;
    curTimeSpwam = timeSpwam;
    curEnemySpwam = 0;
    isLive = true;
}

void DinoCircleFrenzyController::EndGame(bool /*remove*/) {
    isLive = false;
    if (goPortal) goPortal->SetActive(false);
}

void DinoCircleFrenzyController::Update() {
    if (!isLive) return;
    const float dt = Engine::Time::deltaTime();
    if (curTimeWait > 0) {
        curTimeWait -= dt;
        if (curTimeWait <= 0 && curEnemySpwam >= maxEnemy) {
            // EndGame runs before the report, so a frenzy started from within FrenzyEnded would
            // not be switched off again here.
            Arena* controller = arena();
            EndGame(false);
            if (controller) controller->FrenzyEnded();
        }
        return;
    }
    // A final wait of 0 or less ends the frenzy as soon as the last enemy is out.
    if (curEnemySpwam >= maxEnemy) {
        Arena* controller = arena();
        EndGame(false);
        if (controller) controller->FrenzyEnded();
        return;
    }
    // Counting down from 0 or below sends one enemy a frame rather than stalling the frenzy.
    curTimeSpwam -= dt;
    if (curTimeSpwam > 0) return;
    Arena* controller = arena();
    if (controller && goPortal && !vtargets.empty()) {
        // The modulo reuses exits in the same order: with 22 exits, enemy index 22 takes exit 0
        // again.
        const glm::vec3 exit = vtargets[static_cast<size_t>(curEnemySpwam) % vtargets.size()];
        controller->SpwamEnemy(goPortal->transform()->position(), exit, enemySpeedRate);
    } else {
        Engine::Log::Warning("DinoCircleFrenzyController: no controller, portal or exits; enemy skipped");
    }
    curTimeSpwam = timeSpwam;
    // A skipped enemy counts too, so a missing portal or empty exit list still lets the frenzy
    // finish.
    curEnemySpwam += 1;
    if (curEnemySpwam >= maxEnemy) curTimeWait = timeDelay;
}

} // namespace Dino
