/*
 * Builds the script checks on component fields and toasts, and the commands that feed enemies,
 * kills or death into the running arena. The builders check only the words of a command and return
 * an OnceCommand holding copies of them; the scene is looked at when that command ticks. The work
 * is done by functions that return a string, where empty means success and anything else is the
 * failure message. Field checks borrow the layer lookup of the `click` command and the comparison
 * of `expect dump`. The arena commands first go through PlayingController, which refuses them
 * while no game is on, whereas the dump section reads the controller in either case.
 */
#include "apps/dino/automation/GameCommands.h"

#include "apps/dino/automation/FlowCommands.h"
#include "apps/dino/automation/LayerCommands.h"
#include "apps/dino/automation/StateDump.h"
#include "framework/ui/ZuNotifyController.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMe.h"
#include "game/play/GamePlayController.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Text.h"

#include <charconv>

namespace Dino {
namespace {

// A check run once, in the frame it runs.
class OnceCommand : public Command {
public:
    explicit OnceCommand(std::function<std::string()> run) : run_(std::move(run)) {}
    CommandResult Tick(CommandContext&) override {
        // An empty string passes and anything else fails with that text; the command never stays
        // running, so a check that needs time must be preceded by a `waitfor`.
        std::string failure = run_();
        return failure.empty() ? CommandResult::Done() : CommandResult::Fail(std::move(failure));
    }

private:
    std::function<std::string()> run_;
};

// The first component of `go` with a field `name`, and that field.
const Engine::Component* WithField(const Engine::GameObject& go, const std::string& name,
                                   const Engine::FieldInfo*& field) {
    // Components are tried in the order GetComponents lists them, so when two share a field name
    // the earlier one answers. A component without type information is skipped, and `field` is
    // left alone when none matches.
    std::vector<Engine::Component*> components;
    go.GetComponents(components);
    for (const Engine::Component* c : components) {
        const Engine::TypeInfo* info = Engine::TypeRegistry::Of(*c);
        if (const Engine::FieldInfo* f = info ? info->FindField(name) : nullptr) {
            field = f;
            return c;
        }
    }
    return nullptr;
}

// Walks `fieldPath` one dotted name at a time. For "spinWheel.spinning" the first pass reads
// spinWheel as a scene path and moves `go` to the object found there; the second pass finds no
// further dot and compares the value of spinning.
std::string ExpectField(const std::string& target, const std::string& fieldPath, const std::string& expected) {
    std::string why;
    Engine::GameObject* go = ResolveLayerTarget(target, why);
    if (!go) return why;
    // A reference is written as a full scene path, so it is searched from the topmost parent;
    // starting at the layer would miss objects elsewhere in the tree.
    Engine::GameObject* root = go;
    while (root->parentObject()) root = root->parentObject();
    std::string rest = fieldPath;
    Engine::Json value;
    for (bool first = true;; first = false) {
        const size_t dot = rest.find('.');
        const std::string name = rest.substr(0, dot);
        const Engine::FieldInfo* field = nullptr;
        const Engine::Component* c = WithField(*go, name, field);
        if (!c) return target + (first ? "" : " → " + go->name()) + " has no field " + name;
        Engine::FieldWriteContext ctx;
        value = field->write(*c, ctx);
        // The last field may hold any type; only the fields before it have to be strings that can
        // be followed.
        if (dot == std::string::npos) break;
        rest = rest.substr(dot + 1);
        if (!value.is_string()) return name + " is not a reference to follow";
        go = FindByScenePath(*root, value.get<std::string>());
        if (!go) return name + " names no object (" + value.dump() + ")";
    }
    // SameValue takes ordered_json, so the field's value is converted by way of its text.
    const nlohmann::ordered_json actual = nlohmann::ordered_json::parse(value.dump());
    if (SameValue(actual, ParseExpected(expected))) return "";
    return target + " " + fieldPath + " is " + actual.dump() + ", expected " + expected;
}

std::string ExpectToast(const std::string& text) {
    const ZuSdk::ZuNotifyController* toasts = ZuSdk::ZuNotifyController::Instance();
    if (!toasts) return "no toast manager";
    // Collects what each view shows, so that a failure can list what was on screen instead.
    std::string seen;
    for (const ZuSdk::ZuNotifyItem* view : toasts->VisibleNotis()) {
        const std::string shown = view->txtNoti ? view->txtNoti->text : std::string();
        if (shown == text || view->currentItem.content == text) return "";
        for (const ZuSdk::NotifyItemData& item : view->contents)
            if (item.content == text) return "";
        seen += " \"" + shown + "\"";
    }
    return "no toast \"" + text + "\" on screen (showing:" + (seen.empty() ? " nothing" : seen) + ")";
}

// The whole text must be the number: "3x" stops at the x and is refused, as are an empty text,
// "+3" and a value too large for int. `out` may already be changed when the result is false.
bool ParseCount(const std::string& text, int& out, int min) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= min;
}

// `why` must be empty on entry, because the result is decided by whether it still is at the end. A
// null result therefore comes with a reason, and a controller comes with none.
GamePlayController* PlayingController(std::string& why) {
    GamePlayController* c = GamePlayController::Instance();
    if (!c)
        why = "no gameplay controller in the scene";
    else if (!GamePlayController::isPlaying)
        why = "no game is being played";
    return why.empty() ? c : nullptr;
}

// Spawns and bites one enemy at a time, so a failure in the middle keeps the bites already made:
// if the third borrow fails, two enemies have been eaten. A count of 0 succeeds without touching
// the pool.
std::string Eat(int level, int count) {
    std::string why;
    GamePlayController* c = PlayingController(why);
    if (!c) return why;
    if (!c->_enemyPool) return "the arena has no enemy pool";
    DinoMe* me = c->_dinoMe.Get();
    // Enemies appear on the player's own position, or at the origin when there is no player.
    const glm::vec3 at = me ? me->transform()->position() : glm::vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        DinoEnemy* enemy = c->_enemyPool->BorrowObject<DinoEnemy>();
        if (!enemy) return "the enemy pool's template has no DinoEnemy";
        // Each enemy gets its arena before Init and is in the controller's list before the bite is
        // reported.
        enemy->SetArena(Engine::Ref<Arena>(c));
        enemy->Init(level, 0, at, at, 1.0f);
        c->enemies.emplace_back(enemy);
        c->EnemyAttacked(enemy);
    }
    return "";
}

nlohmann::ordered_json DumpGame() {
    const GamePlayController* c = GamePlayController::Instance();
    if (!c) return nullptr;
    const GameState& g = c->game;
    // JSON object keys are strings, so the level number is turned into text: 4 kills of level 2
    // become "2": 4.
    nlohmann::ordered_json kills = nlohmann::ordered_json::object();
    for (const auto& [level, count] : g.kills) kills[std::to_string(level)] = count;
    return {{"level", g.level},
            {"isPlaying", GamePlayController::isPlaying},
            {"pauseCount", GamePlayController::PauseCount()},
            {"exp", g.exp},
            {"expMax", g.expMax},
            {"totalKill", g.totalKill},
            {"kills", kills},
            {"reviveCount", g.reviveCount},
            {"streakCount", g.streakCount},
            {"streakCountMax", g.streakCountMax},
            {"timeFrenzy", g.timeFreenzy.Remaining()},
            {"enemies", c->enemies.size()}};
}

} // namespace

std::unique_ptr<Command> BuildGameExpect(const std::vector<std::string>& args, std::string& error) {
    // The counts include the form's own word, so `expect field` needs 4 arguments. A wrong count
    // sets `error`; an unknown first word leaves it empty, which tells the `expect` handler to try
    // the next builder.
    if (!args.empty() && args[0] == "field") {
        if (args.size() != 4) {
            error = "expected: expect field LAYER[/PATH] F[.G] VALUE";
            return nullptr;
        }
        return std::make_unique<OnceCommand>(
            [target = args[1], field = args[2], value = args[3]] { return ExpectField(target, field, value); });
    }
    if (!args.empty() && args[0] == "toast") {
        if (args.size() != 2) {
            error = "expected: expect toast \"TEXT\"";
            return nullptr;
        }
        return std::make_unique<OnceCommand>([text = args[1]] { return ExpectToast(text); });
    }
    return nullptr;
}

void AddGameCommands(CommandRegistry& r, StateDump& dump) {
    r.Add("game", "game eat LEVEL N | game kills LEVEL N | game die",
          [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
              int level = 0, count = 0;
              if (args.size() == 3 && (args[0] == "eat" || args[0] == "kills")) {
                  // Level 0 is refused, while N may be 0. For `game eat 2 3` this gives level 2
                  // and count 3, which the command captures by value.
                  if (!ParseCount(args[1], level, 1) || !ParseCount(args[2], count, 0)) {
                      error = "LEVEL must be a whole number from 1 and N one from 0";
                      return nullptr;
                  }
                  if (args[0] == "eat")
                      return std::make_unique<OnceCommand>([level, count] { return Eat(level, count); });
                  return std::make_unique<OnceCommand>([level, count]() -> std::string {
                      std::string why;
                      GamePlayController* c = PlayingController(why);
                      if (c) c->UpdateKill(level, count);
                      // PlayingController fills `why` exactly when it returns null, so this one
                      // return covers both success and failure.
                      return why;
                  });
              }
              if (args.size() == 1 && args[0] == "die")
                  return std::make_unique<OnceCommand>([]() -> std::string {
                      std::string why;
                      GamePlayController* c = PlayingController(why);
                      if (!c) return why;
                      // The player is looked up when the command runs, so the script may be read
                      // before an arena exists.
                      DinoMe* me = c->_dinoMe.Get();
                      if (!me) return "the arena has no player dinosaur";
                      me->Attacked(9999);
                      return "";
                  });
              error = "expected: game eat LEVEL N | game kills LEVEL N | game die";
              return nullptr;
          });
    dump.AddSection("game", [] { return DumpGame(); });
}

} // namespace Dino
