/*
 * Drives and inspects the layers on screen for scripts: clicks, typing, waits, checks and the
 * "layers" dump section. A target such as LAYER/PATH is split into its two parts and resolved
 * against the shown layers when a command ticks, so it may name something that does not exist yet
 * when the command is built. Clicks and typing go in as input events and are judged by what the
 * event system and the field report afterwards, which spreads them over several ticks. Failures
 * carry a message about what was found instead. The `expect` handler also passes forms it does not
 * know to the flow, server, game and stage builders, and the object lookup is shared with the
 * field check of the game commands.
 */
#include "apps/dino/automation/LayerCommands.h"

#include "apps/dino/automation/Command.h"
#include "apps/dino/automation/FlowCommands.h"
#include "apps/dino/automation/GameCommands.h"
#include "apps/dino/automation/ServerCommands.h"
#include "apps/dino/automation/StageCommands.h"
#include "apps/dino/automation/StateDump.h"
#include "framework/ui/ZuLayerController.h"
#include "framework/ui/ZuNotifyController.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Dino {
namespace {

using ZuSdk::ZuLayer;
using ZuSdk::ZuLayerController;

// Injected clicks use their own pointer id, apart from the mouse, fingers and `tap`.
constexpr int kClickPointer = 101;

// The order here is the order in which layers are searched and dumped, and the labels are the keys
// of the dump, so changing a label changes what dump pointers must say.
constexpr std::array<std::pair<ZuLayer::Position, const char*>, 3> kPositions{
    {{ZuLayer::Position::Bootom, "Bootom"}, {ZuLayer::Position::Middle, "Middle"}, {ZuLayer::Position::Top, "Top"}}};

// A shown layer by object name, else by the name it was opened by.
ZuLayer* FindShownLayer(const std::string& name) {
    ZuLayerController* controller = ZuLayerController::Instance();
    if (!controller) return nullptr;
    // The first match wins, so a name present at two positions gives the layer from the earlier
    // entry of kPositions. Empty references are passed over.
    for (const auto& [position, label] : kPositions)
        for (const auto& ref : controller->LayersAt(position))
            if (ref && ref->gameObject()->name() == name) return ref.Get();
    return controller->GetLayer(name);
}

// Declared ahead because ResolveInLayer lists ambiguous matches with it.
std::string RelativePath(const Engine::GameObject& root, const Engine::GameObject& object);

// An empty `path` stands for the layer's own root object.
struct Target {
    std::string layer, path;
};

// Cuts at the first slash only: "LShop/panel/btOk" gives layer "LShop" and path "panel/btOk".
// Without a slash, or with nothing after it, the path is empty.
Target SplitTarget(const std::string& text) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return {text, ""};
    return {text.substr(0, slash), text.substr(slash + 1)};
}

// Depth first, leaving out `under` itself. The search goes on below a match, so an object nested
// in one of the same name counts as a second match.
void CollectNamed(Engine::GameObject& under, const std::string& name, std::vector<Engine::GameObject*>& out) {
    for (size_t i = 0; i < under.childCount(); ++i) {
        Engine::GameObject* child = under.child(i);
        if (child->name() == name) out.push_back(child);
        CollectNamed(*child, name, out);
    }
}

// The object a reference field of the layer's component points at, or nullptr.
Engine::GameObject* FieldTarget(const ZuLayer& layer, const std::string& field) {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Of(layer);
    const Engine::FieldInfo* f = info ? info->FindField(field) : nullptr;
    if (!f) return nullptr;
    Engine::FieldWriteContext ctx;
    // A reference is written as the scene path of its object, which is then searched within this
    // layer only. A value that is no string, or a path outside the layer, gives nullptr.
    const Engine::Json value = f->write(layer, ctx);
    return value.is_string() ? FindByScenePath(*layer.gameObject(), value.get<std::string>()) : nullptr;
}

// Each segment is a child's name, else the name of a single descendant, else (first segment
// only) a reference field of the layer's component ("btOk").
Engine::GameObject* ResolveInLayer(const ZuLayer& layer, const std::string& path, std::string& why) {
    // Expects a non-empty path; Resolve answers the empty one itself.
    Engine::GameObject* at = layer.gameObject();
    size_t start = 0;
    for (bool first = true; start <= path.size(); first = false) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        // Steps over the slash. For "panel/btOk" the segments end at 5 and 10; the second end
        // equals the path's size, which stops the loop once that object has been taken.
        start = end + 1;
        Engine::GameObject* next = nullptr;
        // A direct child is preferred, so a deeper object of the same name makes the segment
        // neither ambiguous nor different.
        for (size_t i = 0; i < at->childCount() && !next; ++i)
            if (at->child(i)->name() == segment) next = at->child(i);
        if (!next) {
            // Guessing between several descendants would let a script act on the wrong object, so
            // more than one match fails and lists their paths, which can be used in the script as
            // longer targets.
            std::vector<Engine::GameObject*> found;
            CollectNamed(*at, segment, found);
            if (found.size() > 1) {
                why = "\"" + segment + "\" is ambiguous in " + layer.gameObject()->name() + ":";
                for (const Engine::GameObject* go : found) why += " " + RelativePath(*layer.gameObject(), *go);
                return nullptr;
            }
            if (found.size() == 1) next = found.front();
        }
        // Fields belong to the layer's component, so they are tried only while `at` is still the
        // layer's root.
        if (!next && first) next = FieldTarget(layer, segment);
        if (!next) {
            why = "layer " + layer.gameObject()->name() + " has no object " + path;
            return nullptr;
        }
        at = next;
        if (end == path.size()) break;
    }
    return at;
}

// The object named by `target`, or nullptr with `why` set.
Engine::GameObject* Resolve(const Target& target, std::string& why) {
    // FindShownLayer returns null both without a controller and for a layer that is not shown;
    // testing here first keeps the two messages apart.
    if (!ZuLayerController::Instance()) {
        why = "no layer controller in the scene";
        return nullptr;
    }
    ZuLayer* layer = FindShownLayer(target.layer);
    if (!layer) {
        why = "layer " + target.layer + " is not shown";
        return nullptr;
    }
    if (target.path.empty()) return layer->gameObject();
    return ResolveInLayer(*layer, target.path, why);
}

// Takes three ticks: the first resolves the target and presses, the second releases, the third
// judges. Press and release are thus injected in separate ticks, and the verdict waits until both
// have been sent.
class ClickCommand : public Command {
public:
    explicit ClickCommand(Target target) : target_(std::move(target)) {}

    CommandResult Tick(CommandContext&) override {
        Engine::InputSystem* input = Engine::InputSystem::Current();
        Engine::EventSystem* events = Engine::EventSystem::Current();
        if (!input || !events) return CommandResult::Fail("no input system is running");
        // The step advances on each tick, whatever the outcome; from the third tick on the default
        // branch runs.
        switch (step_++) {
            case 0: {
                std::string why;
                Engine::GameObject* go = Resolve(target_, why);
                if (!go) return CommandResult::Fail(why);
                object_ = go;
                const Engine::Canvas* canvas = Engine::CanvasOf(*go);
                const auto* rt = dynamic_cast<const Engine::RectTransform*>(go->transform());
                // The press point comes from the object's rectangle mapped through its canvas, so
                // both are needed.
                if (!canvas || !rt)
                    return CommandResult::Fail(target_.layer + "/" + target_.path + " is not a UI object");
                // The centre is worked out once and the release uses the same point, even if the
                // object moves between the two ticks.
                at_ = Engine::LocalToScreen(*canvas, *rt).Map(rt->rect().center());
                // Without this baseline, an earlier click on the same object would still be the
                // last one clicked and would pass for this one.
                clicksBefore_ = events->clickCount();
                // What the press will hit, for the message when the click goes astray.
                Engine::GameObject* top = events->TopObjectAt(at_);
                // Kept as paths rather than objects, so the message can still name them if the
                // objects are gone by the third tick.
                topAtPress_ = top ? Engine::FieldWriteContext::PathOf(top) : std::string();
                targetPath_ = Engine::FieldWriteContext::PathOf(go);
                input->InjectPointer(Engine::PointerPhase::Down, kClickPointer, at_);
                return CommandResult::Running();
            }
            case 1: input->InjectPointer(Engine::PointerPhase::Up, kClickPointer, at_); return CommandResult::Running();
            default: {
                Engine::GameObject* clicked = events->lastClicked();
                // A new click must have been counted and must belong to the target itself; one
                // taken by a parent or a child does not pass.
                if (events->clickCount() > clicksBefore_ && clicked && object_ && clicked == object_.Get())
                    return CommandResult::Done();
                if (!object_) return CommandResult::Fail("the object went away during the click");
                const std::string where = "(" + std::to_string(static_cast<int>(at_.x)) + ", " +
                                          std::to_string(static_cast<int>(at_.y)) + ")";
                const std::string what = target_.layer + "/" + target_.path;
                if (topAtPress_.empty())
                    return CommandResult::Fail("the press at " + where + " hit nothing; " + what + " is hidden");
                // A press on a child of the target still counts as reaching it. The added slash
                // keeps siblings apart: for the target "A/bt", "A/bt/icon" is inside it but
                // "A/btOk" is not.
                if (topAtPress_ != targetPath_ && topAtPress_.rfind(targetPath_ + "/", 0) != 0)
                    return CommandResult::Fail("the press at " + where + " landed on " + topAtPress_ + ", not on " +
                                               what + " (hidden or covered)");
                // Left for the case where the press reached the target or a child of it, yet no
                // click on the target followed.
                return CommandResult::Fail("the press at " + where + " reached " + what +
                                           " but it did not take the click");
            }
        }
    }

private:
    Target target_;
    // A reference rather than a raw pointer, because the object may be destroyed between the
    // ticks.
    Engine::Ref<Engine::GameObject> object_;
    glm::vec2 at_{0.0f};
    std::string topAtPress_, targetPath_;
    int clicksBefore_ = 0;
    int step_ = 0;
};

// Looks the layer up anew on every tick, so it may be opened, or closed and reopened, while the
// command waits.
class WaitForLayerCommand : public Command {
public:
    WaitForLayerCommand(std::string name, double timeout) : name_(std::move(name)), timeout_(timeout) {}
    CommandResult Tick(CommandContext&) override {
        // Being shown is not enough: the opening animation must have finished too. This comes
        // before the time check, so a timeout of 0 still gets one look.
        if (ZuLayer* layer = FindShownLayer(name_); layer && layer->isLayerAnimOpenDone) return CommandResult::Done();
        // The small slack absorbs rounding in the summed frame times: ten steps of 0.1 add up to
        // just under 1 in doubles and would otherwise cost one more frame.
        if (waited_ >= timeout_ - 1e-9)
            return CommandResult::Fail("layer " + name_ + " was not shown and opened within " +
                                       std::to_string(timeout_) + " s");
        // The wait is the sum of the engine's frame times, not a reading of the wall clock.
        waited_ += Engine::Time::unscaledDeltaTime();
        return CommandResult::Running();
    }

private:
    std::string name_;
    double timeout_;
    double waited_ = 0;
};

// Checks once, in the frame it runs.
class CheckCommand : public Command {
public:
    explicit CheckCommand(std::function<std::string()> check) : check_(std::move(check)) {}
    CommandResult Tick(CommandContext&) override {
        // The check follows the same convention as the functions it wraps: an empty string means
        // it held, other text is the failure message.
        std::string failure = check_();
        return failure.empty() ? CommandResult::Done() : CommandResult::Fail(std::move(failure));
    }

private:
    std::function<std::string()> check_;
};

// Types into an InputField as the player would: presses it (the press must reach it), sends
// the text as the device's text-input events, then Enter to end the edit. The text is added to
// what the field holds; a field that takes less (its character limit) fails the command.
class TypeCommand : public Command {
public:
    TypeCommand(Target target, std::string text) : target_(std::move(target)), text_(std::move(text)) {}

    CommandResult Tick(CommandContext& ctx) override {
        Engine::InputSystem* input = Engine::InputSystem::Current();
        Engine::EventSystem* events = Engine::EventSystem::Current();
        if (!input || !events) return CommandResult::Fail("no input system is running");
        // An empty `press_` marks the first tick. It is created only once the target has resolved
        // to an object with an InputField; after that the field is held by reference and not
        // looked up again here.
        if (!press_) {
            std::string why;
            Engine::GameObject* go = Resolve(target_, why);
            if (!go) return CommandResult::Fail(why);
            Engine::InputField* field = go->GetComponent<Engine::InputField>();
            if (!field) return CommandResult::Fail(target_.layer + "/" + target_.path + " has no InputField");
            field_ = field;
            press_ = std::make_unique<ClickCommand>(target_);
        }
        if (!typed_) {
            // The press selects the field on its way down; the click it makes is the field's.
            const CommandResult pressed = press_->Tick(ctx);
            // The press runs in the same tick it is created and stays running for two ticks; the
            // third gives its verdict, and the text is sent in that tick.
            if (pressed.state == CommandState::Running) return pressed;
            Engine::InputField* field = field_.Get();
            if (!field) return CommandResult::Fail("the field went away during the press");
            // The focus decides, not the click's result: a failed click is accepted if the field
            // is selected. Otherwise the click's own message is preferred, since it tells what was
            // in the way.
            if (events->selected() != field)
                return CommandResult::Fail(pressed.state == CommandState::Failed
                                               ? pressed.message
                                               : target_.layer + "/" + target_.path + " did not take the focus");
            // Must be taken before the events go out, as they may change the field's text. A field
            // holding "ab" that is sent "cd" is expected to read "abcd".
            expected_ = field->text + text_;
            SendText(*input);
            SendKey(*input, SDL_SCANCODE_RETURN);
            // The result is read on the next tick, after the text and the Enter key have been
            // handed to the input system.
            typed_ = true;
            return CommandResult::Running();
        }
        const Engine::InputField* field = field_.Get();
        if (!field) return CommandResult::Fail("the field went away while typing");
        // Text that the field refused or altered shows up here as a difference.
        if (field->text != expected_)
            return CommandResult::Fail("the field reads \"" + field->text + "\", expected \"" + expected_ + "\"");
        return CommandResult::Done();
    }

private:
    // In pieces that fit a text-input event, cut between UTF-8 characters.
    void SendText(Engine::InputSystem& input) const {
        // One byte of the event's buffer is kept for the terminating zero.
        constexpr size_t kMax = sizeof(SDL_TextInputEvent::text) - 1;
        for (size_t at = 0; at < text_.size();) {
            // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the start
            // of one. With SDL2's 32-byte buffer, 30 ASCII letters followed by a three-byte
            // character first cut at 31, then move back to 30, and the character goes whole into
            // the next event.
            size_t end = std::min(text_.size(), at + kMax);
            while (end < text_.size() && end > at && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
            // Zeroed for each piece, because std::string::copy writes no terminator.
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            text_.copy(e.text.text, end - at, at);
            input.HandleEvent(e);
            at = end;
        }
    }
    // Sends the press and the release together, reusing one event with only its type changed, so
    // the key is not left held down.
    static void SendKey(Engine::InputSystem& input, SDL_Scancode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        input.HandleEvent(e);
        e.type = SDL_KEYUP;
        input.HandleEvent(e);
    }

    Target target_;
    std::string text_;
    // Null until the first tick has found the field.
    std::unique_ptr<ClickCommand> press_;
    Engine::Ref<Engine::InputField> field_;
    // What the field held when the text was sent, plus the text.
    std::string expected_;
    bool typed_ = false;
};

// Captures its arguments by value, since the check runs later than the handler that builds it.
std::unique_ptr<Command> ExpectLayer(const std::string& name, bool shown) {
    return std::make_unique<CheckCommand>([name, shown]() -> std::string {
        // Without a controller no layer can be shown, so `expect layer NAME false` passes and the
        // positive form fails.
        if (!ZuLayerController::Instance()) return shown ? "no layer controller in the scene" : "";
        if ((FindShownLayer(name) != nullptr) == shown) return "";
        return "layer " + name + (shown ? " is not shown" : " is shown");
    });
}

std::unique_ptr<Command> ExpectText(const Target& target, const std::string& expected) {
    return std::make_unique<CheckCommand>([target, expected]() -> std::string {
        std::string why;
        Engine::GameObject* go = Resolve(target, why);
        if (!go) return why;
        // The Text must sit on the target object itself; for a label inside a button the path has
        // to go on to the label.
        const auto* text = go->GetComponent<Engine::Text>();
        if (!text) return target.layer + "/" + target.path + " has no Text";
        if (text->text != expected) return "text is \"" + text->text + "\", expected \"" + expected + "\"";
        return "";
    });
}

// Until the Text at the target reads `expected` (what goes over the network arrives in real time,
// which a headless run's frames may outpace).
class WaitForTextCommand : public Command {
public:
    WaitForTextCommand(Target target, std::string expected, double timeout)
        : target_(std::move(target)), expected_(std::move(expected)), timeout_(timeout) {}
    CommandResult Tick(CommandContext&) override {
        // Starts empty on each tick, so a failure at the timeout tells what was wrong on the last
        // try. An unresolved target does not fail at once, as its layer may still appear.
        std::string why;
        const Engine::GameObject* go = Resolve(target_, why);
        const auto* text = go ? go->GetComponent<Engine::Text>() : nullptr;
        if (text && text->text == expected_) return CommandResult::Done();
        if (waited_ >= timeout_ - 1e-9) {
            // A reason here means the target was not found; otherwise it was found but had no Text
            // or the wrong one.
            if (!why.empty()) return CommandResult::Fail(why);
            return CommandResult::Fail(text ? "text is still \"" + text->text + "\", expected \"" + expected_ + "\""
                                            : target_.layer + "/" + target_.path + " has no Text");
        }
        waited_ += Engine::Time::unscaledDeltaTime();
        return CommandResult::Running();
    }

private:
    Target target_;
    std::string expected_;
    double timeout_;
    double waited_ = 0;
};

std::unique_ptr<Command> ExpectActive(const Target& target, bool expected) {
    return std::make_unique<CheckCommand>([target, expected]() -> std::string {
        std::string why;
        Engine::GameObject* go = Resolve(target, why);
        // An object that cannot be found fails even when `false` is expected: missing is not the
        // same as inactive.
        if (!go) return why;
        if (go->activeInHierarchy() == expected) return "";
        return target.layer + "/" + target.path + " is " + (expected ? "inactive" : "active");
    });
}

// What the player sees of the object: its groups' alpha times its own graphic's.
std::unique_ptr<Command> ExpectAlpha(const Target& target, float expected) {
    return std::make_unique<CheckCommand>([target, expected]() -> std::string {
        std::string why;
        Engine::GameObject* go = Resolve(target, why);
        if (!go) return why;
        // Groups at 0.5 over a graphic at 0.8 give 0.4. An object without a Graphic is judged by
        // its groups alone.
        float alpha = Engine::CanvasGroup::EffectOn(*go).alpha;
        if (const auto* graphic = go->GetComponent<Engine::Graphic>()) alpha *= graphic->color.a;
        // The tolerance lets a script write 0.4 for a product that is not exactly that in floats.
        if (std::abs(alpha - expected) <= 0.01f) return "";
        return target.layer + "/" + target.path + " has alpha " + std::to_string(alpha) + ", expected " +
               std::to_string(expected);
    });
}

// Climbs from the object and puts each parent's name in front, leaving out the root's own:
// "panel/btOk". The root itself gives an empty path, and an object outside the root gives its path
// from the topmost parent.
std::string RelativePath(const Engine::GameObject& root, const Engine::GameObject& object) {
    std::string path;
    for (const Engine::GameObject* go = &object; go && go != &root; go = go->parentObject())
        path = path.empty() ? go->name() : go->name() + "/" + path;
    return path;
}

// A UI object's rectangle on screen (pixels from the top-left: x, y, w, h, rounded), or null
// when it is on no canvas.
nlohmann::ordered_json ScreenRect(const Engine::GameObject& go) {
    const Engine::Canvas* canvas = Engine::CanvasOf(go);
    const auto* rt = dynamic_cast<const Engine::RectTransform*>(go.transform());
    if (!canvas || !rt) return nullptr;
    const Engine::AffineMap map = Engine::LocalToScreen(*canvas, *rt);
    const Engine::UiRect r = rt->rect();
    // Starting values that the first corner always replaces. It has to be lowest() for `hi`, since
    // min() is the smallest positive float and would be wrong for negative coordinates.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // All four corners are mapped because the map may rotate or flip the rectangle; the result is
    // the upright box around them.
    for (const glm::vec2 corner : {r.min, r.max, glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.min.y)}) {
        const glm::vec2 p = map.Map(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The size is rounded from the exact difference, not from the rounded edges: 10.4 to 20.6
    // gives x 10 and w 10, although the edges alone would round to 10 and 21.
    return {{"x", std::lround(lo.x)},
            {"y", std::lround(lo.y)},
            {"w", std::lround(hi.x - lo.x)},
            {"h", std::lround(hi.y - lo.y)}};
}

nlohmann::ordered_json DumpLayer(const ZuLayer& layer) {
    nlohmann::ordered_json j;
    const Engine::GameObject& root = *layer.gameObject();
    j["name"] = root.name();
    j["key"] = layer.layerKey;
    j["index"] = layer.layerIndex;
    // A layer without a canvas reports 0 for both values, which a dump cannot tell from a real 0.
    j["sortingOrder"] = layer.canvas ? layer.canvas->sortingOrder : 0;
    j["planeDistance"] = layer.canvas ? layer.canvas->planeDistance : 0.0f;
    j["active"] = root.activeInHierarchy();
    j["input"] = layer.graphicRaycaster && layer.graphicRaycaster->enabled();
    // The same flag that `waitfor layer` waits for.
    j["opened"] = layer.isLayerAnimOpenDone;
    j["rect"] = ScreenRect(root);
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    // Shared by texts and buttons and keyed by path, so an object that is both has one entry.
    nlohmann::ordered_json rects = nlohmann::ordered_json::object();
    for (const Engine::Text* t : root.GetComponentsInChildren<Engine::Text>())
        if (t->enabled()) {
            const std::string path = RelativePath(root, *t->gameObject());
            texts[path] = t->text;
            rects[path] = ScreenRect(*t->gameObject());
        }
    j["texts"] = texts;
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    // Only buttons that are enabled and interactable are listed, so a greyed-out one is absent
    // from the dump rather than marked.
    for (const Engine::Button* b : root.GetComponentsInChildren<Engine::Button>())
        if (b->enabled() && b->interactable) {
            const std::string path = RelativePath(root, *b->gameObject());
            buttons.push_back(path);
            rects[path] = ScreenRect(*b->gameObject());
        }
    j["buttons"] = buttons;
    j["rects"] = rects;
    return j;
}

const char* TypeName(ZuSdk::TypeNotify type) {
    switch (type) {
        case ZuSdk::TypeNotify::Normal: return "Normal";
        case ZuSdk::TypeNotify::Error: return "Error";
        case ZuSdk::TypeNotify::Success: return "Success";
        case ZuSdk::TypeNotify::Other: return "Other";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new enumerator is not handled above.
    return "?";
}

// The toast views on screen, oldest first: what each shows and what waits behind it.
nlohmann::ordered_json DumpToasts() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const ZuSdk::ZuNotifyController* toasts = ZuSdk::ZuNotifyController::Instance();
    // No toast controller gives an empty list, the same as no toasts, so dump pointers meet an
    // array in both cases.
    if (!toasts) return list;
    for (const ZuSdk::ZuNotifyItem* view : toasts->VisibleNotis()) {
        nlohmann::ordered_json j;
        // The text on the label and the content of the current item are listed separately, as they
        // may differ; `expect toast` accepts either.
        j["text"] = view->txtNoti ? view->txtNoti->text : std::string();
        j["content"] = view->currentItem.content;
        j["type"] = TypeName(view->currentItem.type);
        j["leaving"] = !view->isActive;
        nlohmann::ordered_json queued = nlohmann::ordered_json::array();
        for (const ZuSdk::NotifyItemData& item : view->contents) queued.push_back(item.content);
        j["queued"] = queued;
        list.push_back(j);
    }
    return list;
}

bool ParseBool(const std::string& text, bool& out) {
    // Only the exact lower-case words count. Anything else returns false and leaves `out` alone.
    if (text == "true")
        out = true;
    else if (text == "false")
        out = false;
    else
        return false;
    return true;
}

bool ParseAlpha(const std::string& text, float& out) {
    double value = 0;
    // Borrows the number parser of the timeouts and adds the upper limit: 1 is accepted, 1.5 is
    // not. `out` is set only on success.
    if (!ParseSeconds(text, value) || value > 1) return false;
    out = float(value);
    return true;
}

} // namespace

// Compares full scene paths, so `path` must begin at the scene's root even when the search starts
// lower down. The search is depth first, includes `under` itself and returns the first match.
Engine::GameObject* FindByScenePath(Engine::GameObject& under, const std::string& path) {
    if (Engine::FieldWriteContext::PathOf(&under) == path) return &under;
    for (size_t i = 0; i < under.childCount(); ++i)
        if (Engine::GameObject* found = FindByScenePath(*under.child(i), path)) return found;
    return nullptr;
}

// Gives other command files the same target rules as `click`, including the search among
// descendants and the layer's reference fields.
Engine::GameObject* ResolveLayerTarget(const std::string& target, std::string& why) {
    return Resolve(SplitTarget(target), why);
}

// The handlers written here check the arguments and build a command without touching the scene, so
// a wrong form is reported through `error` before anything runs.
void AddLayerCommands(CommandRegistry& r, StateDump& dump) {
    r.Add("click", "click LAYER/PATH", [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        if (args.size() != 1) {
            error = "expected LAYER/PATH";
            return nullptr;
        }
        return std::make_unique<ClickCommand>(SplitTarget(args[0]));
    });
    r.Add("type", "type LAYER/PATH \"TEXT\"", [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        if (args.size() != 2) {
            error = "expected: type LAYER/PATH \"TEXT\"";
            return nullptr;
        }
        return std::make_unique<TypeCommand>(SplitTarget(args[0]), args[1]);
    });
    r.Add("waitfor", "waitfor layer|scene NAME [TIMEOUT] | waitfor text LAYER/PATH \"TEXT\" [TIMEOUT]",
          [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
              // Null with an empty error means the words are not the scene form, so the forms
              // below get their turn. A set error returns the null pointer at once and keeps the
              // builder's more exact message.
              if (auto scene = BuildWaitForScene(args, error); scene || !error.empty()) return scene;
              double timeout = kDefaultWaitTimeout;
              if (!args.empty() && args[0] == "text") {
                  // The count includes the word "text", so 3 arguments use the default timeout and
                  // a fourth replaces it.
                  if (args.size() < 3 || args.size() > 4 || (args.size() == 4 && !ParseSeconds(args[3], timeout))) {
                      error = "expected: waitfor text LAYER/PATH \"TEXT\" [TIMEOUT]";
                      return nullptr;
                  }
                  return std::make_unique<WaitForTextCommand>(SplitTarget(args[1]), args[2], timeout);
              }
              if (args.size() < 2 || args.size() > 3 || args[0] != "layer") {
                  error = "expected: waitfor layer|scene NAME [TIMEOUT]";
                  return nullptr;
              }
              // Parsed only when given; otherwise `timeout` keeps the default set above.
              if (args.size() == 3 && !ParseSeconds(args[2], timeout)) {
                  error = "not a number of seconds: '" + args[2] + "'";
                  return nullptr;
              }
              return std::make_unique<WaitForLayerCommand>(args[1], timeout);
          });
    r.Add("expect",
          "expect layer NAME [true|false] | expect text LAYER/PATH \"TEXT\" | expect active LAYER/PATH true|false | "
          "expect alpha LAYER/PATH A | "
          "expect scene NAME | expect setting KEY VALUE | expect dump POINTER VALUE | "
          "expect count ad|sound|event|link NAME N | expect requests PATH N | expect field LAYER[/PATH] F[.G] VALUE | "
          "expect toast \"TEXT\" | expect stage ID ANIM grey|colour | expect stage none",
          [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
              bool value = false;
              if (args.size() == 2 && args[0] == "layer") return ExpectLayer(args[1], true);
              // A third word that is neither true nor false does not match here and runs on
              // through the forms below towards the general usage message.
              if (args.size() == 3 && args[0] == "layer" && ParseBool(args[2], value))
                  return ExpectLayer(args[1], value);
              if (args.size() == 3 && args[0] == "text") return ExpectText(SplitTarget(args[1]), args[2]);
              // Each builder either returns a command, sets `error` for a wrong use of its own
              // form, or leaves both empty to pass the words on. A new builder must keep to this,
              // or it hides the forms after it.
              if (auto flow = BuildFlowExpect(args, error); flow || !error.empty()) return flow;
              if (auto server = BuildServerExpect(args, error); server || !error.empty()) return server;
              if (auto game = BuildGameExpect(args, error); game || !error.empty()) return game;
              if (auto stage = BuildStageExpect(args, error); stage || !error.empty()) return stage;
              if (args.size() == 3 && args[0] == "active" && ParseBool(args[2], value))
                  return ExpectActive(SplitTarget(args[1]), value);
              float alpha = 0;
              if (args.size() == 3 && args[0] == "alpha" && ParseAlpha(args[2], alpha))
                  return ExpectAlpha(SplitTarget(args[1]), alpha);
              // Set only after the builders have left `error` empty, so it does not overwrite
              // their messages.
              error =
                  "expected: expect layer NAME [true|false] | expect text LAYER/PATH \"TEXT\" | expect active "
                  "LAYER/PATH true|false | expect alpha LAYER/PATH A | expect scene NAME | expect setting KEY VALUE | "
                  "expect dump POINTER VALUE | expect count ad|sound|event|link NAME N | expect requests PATH N | "
                  "expect field LAYER[/PATH] F[.G] VALUE | expect toast \"TEXT\" | expect stage ID ANIM grey|colour | "
                  "expect stage none";
              return nullptr;
          });
    // The section is built anew from the live layers on each call. Without a controller the
    // position keys and "loading" are missing altogether, while "toasts" is there in either case.
    dump.AddSection("layers", [] {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        // Toasts outlive scenes, so they are listed even where no layer controller is.
        if (ZuLayerController* controller = ZuLayerController::Instance()) {
            for (const auto& [position, label] : kPositions) {
                nlohmann::ordered_json list = nlohmann::ordered_json::array();
                for (const auto& ref : controller->LayersAt(position))
                    if (ref) list.push_back(DumpLayer(*ref));
                j[label] = list;
            }
            j["loading"] = controller->IsLayerLoadingActive();
        }
        j["toasts"] = DumpToasts();
        return j;
    });
}

} // namespace Dino
