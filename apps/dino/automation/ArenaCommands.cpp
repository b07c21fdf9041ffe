/*
 * Build matches the words of a script line against each staging form and returns an ArenaCommand
 * holding a lambda with the parsed values. The lambda runs later, in Tick, and only after the
 * check that a game is playing, so it can use the controller without testing it. It changes the
 * controller, player, enemy or boss directly and reports by string, where empty means success.
 * StandingEnemy is shared by the enemy and bite forms.
 */
#include "apps/dino/automation/ArenaCommands.h"

#include "apps/dino/automation/Command.h"
#include "game/data/FrenzyType.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMax1.h"
#include "game/play/DinoMe.h"
#include "game/play/GamePlayController.h"
#include "game/play/UIAttackPad.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace Dino {
namespace {

using Action = std::function<std::string(GamePlayController&)>; // "" on success, else why not

// Looks up the controller when it runs, so a script can be parsed before a game exists.
class ArenaCommand : public Command {
public:
    explicit ArenaCommand(Action action) : action_(std::move(action)) {}
    CommandResult Tick(CommandContext&) override {
        GamePlayController* c = GamePlayController::Instance();
        if (!c || !GamePlayController::isPlaying) return CommandResult::Fail("arena: no game is running");
        const std::string why = action_(*c);
        return why.empty() ? CommandResult::Done() : CommandResult::Fail("arena: " + why);
    }

private:
    Action action_;
};

// The whole text must be a number: "1.5x" stops at the x and fails. `out` is written even on
// failure.
bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

// Accepts 1 to 999 and leaves `out` alone on failure. Text without digits stops at its first
// character and is refused, and a number too big for long is clamped by strtol and then fails the
// range test.
bool ParseLevel(const std::string& text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || !end || *end != '\0' || v < 1 || v > 999) return false;
    out = static_cast<int>(v);
    return true;
}

// An enemy of `level` standing at `at` (speed 0), or nullptr.
DinoEnemy* StandingEnemy(GamePlayController& c, int level, glm::vec3 at) {
    // An enemy at x = 5 faces -x and one at x = -5 faces +x; x = 0 counts as the left side and
    // faces +x.
    const glm::vec3 towards = at.x > 0 ? glm::vec3(-1, 0, 0) : glm::vec3(1, 0, 0);
    c.SpwamEnemy(at, at + towards * 20.0f, 1);
    if (c.enemies.empty()) return nullptr;
    DinoEnemy* enemy = c.enemies.back().Get();
    if (!enemy) return nullptr;
    // SpwamEnemy is given no level, so Init is called again on the new enemy with the level asked
    // for.
    enemy->Init(level, 1, at, at + towards * 20.0f, 1);
    // Speed, animation and scale come after Init, so that Init cannot replace them.
    enemy->speed = 0;
    enemy->PlayAnimIdle();
    // Takes the game's current level, not the enemy's own.
    enemy->ChangeScale(c.game.level, 0);
    return enemy;
}

std::unique_ptr<Command> Build(const std::vector<std::string>& a, std::string& error) {
    const std::string what = a.empty() ? "" : a[0];
    if (what == "calm" && a.size() == 1)
        return std::make_unique<ArenaCommand>([](GamePlayController& c) {
            c.game.stopSpwam = true;
            // A duration this long does not run out during a script.
            c.game.timeFreenzy.Start(1e9f);
            return std::string();
        });
    int level = 0;
    if (what == "level" && a.size() == 2 && ParseLevel(a[1], level))
        return std::make_unique<ArenaCommand>([level](GamePlayController& c) {
            c.LevelUpAds(level);
            return std::string();
        });
    float x = 0, z = 0;
    if (what == "enemy" && a.size() == 4 && ParseLevel(a[1], level) && ParseFloat(a[2], x) && ParseFloat(a[3], z))
        return std::make_unique<ArenaCommand>([level, x, z](GamePlayController& c) {
            return StandingEnemy(c, level, {x, 0, z}) ? std::string() : std::string("the enemy pool is empty");
        });
    // "top" is tested before ParseFloat, so z keeps its 0 and the border is read from the
    // controller when the command runs.
    if (what == "player" && a.size() == 3 && ParseFloat(a[1], x) && (a[2] == "top" || ParseFloat(a[2], z))) {
        const bool top = a[2] == "top";
        return std::make_unique<ArenaCommand>([x, z, top](GamePlayController& c) {
            DinoMe* me = c._dinoMe.Get();
            if (!me) return std::string("no player");
            me->SetPosition({x, 0, top ? c.ySafeBorder.y : z});
            return std::string();
        });
    }
    // Stays 1 when the optional STREAK word is left out.
    int streak = 1;
    if (what == "bite" && (a.size() == 2 || a.size() == 3) && ParseLevel(a[1], level) &&
        (a.size() == 2 || ParseLevel(a[2], streak)))
        return std::make_unique<ArenaCommand>([level, streak](GamePlayController& c) {
            DinoMe* me = c._dinoMe.Get();
            if (!me) return std::string("no player");
            DinoEnemy* enemy = StandingEnemy(c, level, me->transform()->position() + glm::vec3(0.8f, 0, 0));
            if (!enemy) return std::string("the enemy pool is empty");
            // One less than asked, because the bite below is itself the last of the streak: STREAK
            // 3 sets 2 and EnemyAttacked makes the third.
            c.game.streakCount = streak - 1;
            c.EnemyAttacked(enemy);
            return std::string();
        });
    if (what == "boss" && (a.size() == 1 || (a.size() == 2 && a[1] == "stun"))) {
        const bool stun = a.size() == 2;
        return std::make_unique<ArenaCommand>([stun](GamePlayController& c) {
            DinoMax1* boss = c._dinoMaxFrenzyControl.Get();
            if (!boss) return std::string("no boss in the scene");
            // Set before FrenzyStart, which takes no argument to say which frenzy is meant.
            c.game.frenzyLast = FrenzyType::DINO_BOSS;
            c.FrenzyStart();
            if (!boss->isLive) return std::string("the boss did not enter");
            if (stun) {
                boss->transform()->SetPosition(boss->posTarget);
                boss->curState = DinoMaxState::STUN;
                // Keeps the stun from timing out while the scene is inspected.
                boss->timeWait = 1e9f;
                boss->speed = -1;
                // Must precede ShowHits, which is given no count.
                boss->stunCount = 2;
                boss->ShowHits();
                if (boss->goFxStun) boss->goFxStun->SetActive(true);
                if (boss->goFxWarning) boss->goFxWarning->SetActive(false);
            }
            return std::string();
        });
    }
    if (what == "giant" && a.size() == 1)
        return std::make_unique<ArenaCommand>([](GamePlayController& c) {
            c.EatBonus(BonusType::LEVEL_MAX, 8);
            return std::string();
        });
    // Also reached when the form is known but a value is bad, as in "level 1000".
    error = "expected calm, level N, enemy LEVEL X Z, player X Z|top, bite LEVEL [STREAK], boss [stun] or giant";
    return nullptr;
}

} // namespace

void AddArenaCommands(CommandRegistry& registry) {
    registry.Add("arena", "arena calm|level N|enemy LEVEL X Z|player X Z|top|bite LEVEL [STREAK]|boss [stun]|giant",
                 Build);
}

} // namespace Dino
