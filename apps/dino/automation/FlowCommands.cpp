/*
 * Checks and waits over the running game are built here from script words. Arguments are parsed
 * when the command is built, while the scene, journal, layer controller and dump are read when it
 * ticks. Settings and dump checks share one path: ExpectAt builds a fresh dump, FindByPointer
 * walks to the value and SameValue compares it with the parsed expectation. The scene wait polls
 * once a tick until it succeeds or times out.
 */
#include "apps/dino/automation/FlowCommands.h"

#include "apps/dino/automation/StateDump.h"
#include "framework/ui/ZuLayerController.h"
#include "platform/engine/Journal.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

#include <charconv>
#include <cmath>

namespace Dino {
namespace {

// Undoes JSON pointer escapes in one pass. Each search starts after the character just produced,
// so "~01" becomes "~1" and is not decoded again to "/". A "~" before anything else is kept.
std::string Unescape(std::string segment) {
    for (size_t i = 0; (i = segment.find('~', i)) != std::string::npos; ++i) {
        if (i + 1 < segment.size() && segment[i + 1] == '1')
            segment.replace(i, 2, "/");
        else if (i + 1 < segment.size() && segment[i + 1] == '0')
            segment.replace(i, 2, "~");
    }
    return segment;
}

// Digits only, to the end of the text: empty text, "-1" and "1x" fail.
bool ParseIndex(const std::string& text, size_t& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// Strings keep their quotes, so a message can tell the text "1" from the number 1.
std::string Describe(const nlohmann::ordered_json& j) { return j.dump(); }

// Checks once, in the frame it runs.
class Check : public Command {
public:
    // `check` returns an empty string when it passes, otherwise the message to fail with.
    explicit Check(std::function<std::string(CommandContext&)> check) : check_(std::move(check)) {}
    CommandResult Tick(CommandContext& ctx) override {
        std::string failure = check_(ctx);
        return failure.empty() ? CommandResult::Done() : CommandResult::Fail(std::move(failure));
    }

private:
    std::function<std::string(CommandContext&)> check_;
};

class WaitForScene : public Command {
public:
    WaitForScene(std::string name, double timeout) : name_(std::move(name)), timeout_(timeout) {}
    CommandResult Tick(CommandContext&) override {
        // The name alone is not enough: the active scene must also have finished loading.
        if (const Engine::Scene* s = Engine::SceneManager::GetActiveScene(); s && s->isLoaded() && s->name() == name_)
            return CommandResult::Done();
        // Tested after the scene, so a scene that is ready on the last tick still counts. A
        // timeout of 0 looks once and then fails.
        if (waited_ >= timeout_ - 1e-9)
            return CommandResult::Fail("scene " + name_ + " was not loaded within " + std::to_string(timeout_) + " s");
        waited_ += Engine::Time::unscaledDeltaTime();
        return CommandResult::Running();
    }

private:
    std::string name_;
    double timeout_;
    double waited_ = 0;
};

std::string ActiveSceneName() {
    const Engine::Scene* s = Engine::SceneManager::GetActiveScene();
    return s ? s->name() : std::string("(none)");
}

// "~" has to be escaped before "/": the other way round, "a/b" would become "a~1b" and then
// "a~01b". Stepping by 2 passes the inserted pair, as the search would otherwise find the same "~"
// forever.
std::string EscapePointerSegment(std::string key) {
    for (size_t i = 0; (i = key.find('~', i)) != std::string::npos; i += 2) key.replace(i, 1, "~0");
    for (size_t i = 0; (i = key.find('/', i)) != std::string::npos; i += 2) key.replace(i, 1, "~1");
    return key;
}

std::unique_ptr<Command> ExpectAt(const std::string& pointer, const std::string& value) {
    nlohmann::ordered_json expected = ParseExpected(value);
    return std::make_unique<Check>([pointer, expected](CommandContext& ctx) -> std::string {
        // Built anew for each check, and it must outlive `actual`, which points into it.
        const nlohmann::ordered_json doc = ctx.dump.Build();
        std::string why;
        const nlohmann::ordered_json* actual = FindByPointer(doc, pointer, why);
        if (!actual) return why;
        if (SameValue(*actual, expected)) return "";
        return pointer + " is " + Describe(*actual) + ", expected " + Describe(expected);
    });
}

} // namespace

// Walks one segment at a time. Objects take a key; arrays take an index or key=value, so
// "/list/id=3/title" reads the title of the first element whose id is 3. The result points into
// `doc` and is valid only as long as that is; on failure `why` names the path reached.
const nlohmann::ordered_json* FindByPointer(const nlohmann::ordered_json& doc, const std::string& pointer,
                                            std::string& why) {
    if (pointer.empty()) return &doc;
    if (pointer[0] != '/') {
        why = "a JSON pointer starts with '/': '" + pointer + "'";
        return nullptr;
    }
    const nlohmann::ordered_json* at = &doc;
    std::string walked;
    // `<=` lets a trailing "/" give one last empty segment, as JSON pointers require: "/a/" means
    // the key "" inside "a".
    for (size_t start = 1; start <= pointer.size();) {
        size_t end = pointer.find('/', start);
        if (end == std::string::npos) end = pointer.size();
        // Split first and unescape after, so that "~1" inside a key does not start a new segment.
        const std::string segment = Unescape(pointer.substr(start, end - start));
        start = end + 1;
        const nlohmann::ordered_json* next = nullptr;
        if (at->is_object()) {
            if (auto it = at->find(segment); it != at->end()) next = &*it;
        } else if (at->is_array()) {
            size_t index;
            // In an array, a segment with "=" is a search and is never tried as an index. The
            // first "=" divides it, so the value may contain more of them.
            if (const size_t eq = segment.find('='); eq != std::string::npos) {
                const std::string key = segment.substr(0, eq);
                const nlohmann::ordered_json want = ParseExpected(segment.substr(eq + 1));
                for (const auto& element : *at)
                    if (element.is_object() && element.contains(key) && SameValue(element[key], want)) {
                        next = &element;
                        break;
                    }
            } else if (ParseIndex(segment, index) && index < at->size()) {
                next = &(*at)[index];
            }
        }
        // Covers a missing key, an index out of range, no matching element, and a step into a
        // plain value such as a number.
        if (!next) {
            why = "the dump has nothing at " + walked + "/" + segment;
            return nullptr;
        }
        walked += "/" + segment;
        at = next;
        if (end == pointer.size()) break;
    }
    return at;
}

// Text that is valid JSON keeps its JSON type: 3 is a number and true a boolean. Anything else,
// such as a bare word, is taken as a string. To expect the string "3", the quotes must be part of
// the text.
nlohmann::ordered_json ParseExpected(const std::string& text) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return text;
    return j;
}

bool SameValue(const nlohmann::ordered_json& actual, const nlohmann::ordered_json& expected) {
    if (actual.is_number() && expected.is_number()) {
        const double a = actual.get<double>(), e = expected.get<double>();
        // Settings and dumps hold 32-bit floats: compare at their precision.
        return a == e || std::fabs(a - e) <= 1e-6 * std::max(std::fabs(a), std::fabs(e));
    }
    return actual == expected;
}

// Returns nullptr with `error` untouched for a form it does not know, and with `error` set for a
// known form with a bad argument.
std::unique_ptr<Command> BuildFlowExpect(const std::vector<std::string>& args, std::string& error) {
    if (args.size() == 2 && args[0] == "scene") {
        const std::string name = args[1];
        return std::make_unique<Check>([name](CommandContext&) -> std::string {
            const std::string active = ActiveSceneName();
            return active == name ? "" : "the scene is " + active + ", not " + name;
        });
    }
    if (args.size() == 3 && args[0] == "setting")
        return ExpectAt("/settings/" + EscapePointerSegment(args[1]), args[2]);
    if (args.size() == 3 && args[0] == "dump") {
        // FindByPointer would refuse this too, but only once the script is running; here the line
        // fails before that.
        if (args[1].empty() || args[1][0] != '/') {
            error = "a JSON pointer starts with '/': '" + args[1] + "'";
            return nullptr;
        }
        return ExpectAt(args[1], args[2]);
    }
    if (args.size() == 4 && args[0] == "count") {
        const std::string kind = args[1], name = args[2];
        if (kind != "ad" && kind != "sound" && kind != "event" && kind != "link") {
            error = "expect count takes ad, sound, event or link, not '" + kind + "'";
            return nullptr;
        }
        int want;
        const auto [ptr, ec] = std::from_chars(args[3].data(), args[3].data() + args[3].size(), want);
        if (ec != std::errc() || ptr != args[3].data() + args[3].size() || want < 0) {
            error = "not a count: '" + args[3] + "'";
            return nullptr;
        }
        return std::make_unique<Check>([kind, name, want](CommandContext&) -> std::string {
            const int have = Engine::Journal::Get(kind, name);
            // The count must match exactly; a higher one fails as well.
            if (have == want) return "";
            return kind + " " + name + " counted " + std::to_string(have) + ", expected " + std::to_string(want);
        });
    }
    return nullptr;
}

std::unique_ptr<Command> BuildWaitForScene(const std::vector<std::string>& args, std::string& error) {
    if (args.empty() || args[0] != "scene") return nullptr;
    // Used unless a third word gives another timeout.
    double timeout = kDefaultWaitTimeout;
    if (args.size() < 2 || args.size() > 3) {
        error = "expected: waitfor scene NAME [TIMEOUT]";
        return nullptr;
    }
    if (args.size() == 3 && !ParseSeconds(args[2], timeout)) {
        error = "not a number of seconds: '" + args[2] + "'";
        return nullptr;
    }
    return std::make_unique<WaitForScene>(args[1], timeout);
}

void AddFlowCommands(CommandRegistry& r) {
    r.Add("show", "show layer NAME", [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        if (args.size() != 2 || args[0] != "layer") {
            error = "expected: show layer NAME";
            return nullptr;
        }
        const std::string name = args[1];
        return std::make_unique<Check>([name](CommandContext&) -> std::string {
            // Looked up when the command runs, since the scene may have changed after the script
            // was read.
            ZuSdk::ZuLayerController* controller = ZuSdk::ZuLayerController::Instance();
            if (!controller) return "no layer controller in the scene " + ActiveSceneName();
            return controller->ShowLayer(name) ? "" : "no layer template " + name;
        });
    });
}

} // namespace Dino
