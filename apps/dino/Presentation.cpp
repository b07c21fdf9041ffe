/*
 * Connects rendering, UI and input to the runtime and lets automation scripts press, drag and take
 * pictures. The constructor builds the three systems in order of dependence, and the destructor
 * takes them down in reverse. Commands are ticked until they report done or failed; they reach the
 * live systems through the Current() accessors at each tick instead of keeping pointers. A
 * headless run starts with a renderer that draws nothing, and both ways of taking a screenshot
 * pass through EnsureCapturable to replace it first.
 */
#include "apps/dino/Presentation.h"

#include "platform/adview/UiAdPresenter.h"
#include "platform/anim/AnimTypes.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/AppHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/WindowRenderer.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

#include <cmath>
#include <memory>

namespace Dino {
namespace {

// The presentation that Current() returns: set by the constructor, and handed back to the previous
// one by the destructor.
Presentation* g_presentation = nullptr;

// Injected pointers use their own id, apart from the mouse (-1) and fingers (0, 1, …).
constexpr int kScriptPointer = 100;

// Shares the parser for seconds, so negative coordinates are refused just as negative times are.
bool ParseCoordinate(const std::string& text, float& out) {
    double v;
    if (!ParseSeconds(text, v)) return false; // a finite number >= 0
    out = static_cast<float>(v);
    return true;
}

// Looks the system up afresh on each call; on null, `why` holds the message the commands fail
// with.
Engine::InputSystem* Input(std::string& why) {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (!input) why = "no input system is running";
    return input;
}

// Down, then up a frame later, then done once that frame has handled the release.
class TapCommand : public Command {
public:
    explicit TapCommand(glm::vec2 at) : at_(at) {}
    CommandResult Tick(CommandContext&) override {
        std::string why;
        Engine::InputSystem* input = Input(why);
        if (!input) return CommandResult::Fail(why);
        // The step advances with each tick, so press and release fall in different frames and the
        // third tick only reports the end.
        switch (step_++) {
            case 0:
                input->InjectPointer(Engine::PointerPhase::Down, kScriptPointer, at_);
                return CommandResult::Running();
            case 1:
                input->InjectPointer(Engine::PointerPhase::Up, kScriptPointer, at_);
                return CommandResult::Running();
            default: return CommandResult::Done();
        }
    }

private:
    glm::vec2 at_;
    int step_ = 0;
};

// Presses at `from`, moves in a straight line to `to` over `seconds` of frame time (a move
// every frame), releases there.
class DragCommand : public Command {
public:
    // A drag takes at least three ticks: the press, one or more moves with the release in the last
    // of them, and a final tick that reports done.
    DragCommand(glm::vec2 from, glm::vec2 to, double seconds) : from_(from), to_(to), seconds_(seconds) {}
    CommandResult Tick(CommandContext&) override {
        std::string why;
        Engine::InputSystem* input = Input(why);
        if (!input) return CommandResult::Fail(why);
        // Checked a tick after the release was injected, so the frame in between can handle it
        // before the script goes on.
        if (released_) return CommandResult::Done();
        if (!pressed_) {
            input->InjectPointer(Engine::PointerPhase::Down, kScriptPointer, from_);
            pressed_ = true;
            return CommandResult::Running();
        }
        // Counts from the tick after the press, in unscaled time, so a drag still moves on while
        // game time is slowed or stopped.
        elapsed_ += Engine::Time::unscaledDeltaTime();
        // At 0.125 s of a 0.5 s drag t is 0.25, so a drag from x 100 to 300 stands at 150. The cap
        // at 1 stops a long frame from overshooting, and zero seconds jump straight to the end
        // without a division.
        const float t = seconds_ > 0 ? static_cast<float>(std::min(elapsed_ / seconds_, 1.0)) : 1.0f;
        const glm::vec2 at = from_ + (to_ - from_) * t;
        input->InjectPointer(Engine::PointerPhase::Move, kScriptPointer, at);
        // The last move and the release share a tick and a position, so the pointer is let go
        // exactly at the target.
        if (t >= 1.0f) {
            input->InjectPointer(Engine::PointerPhase::Up, kScriptPointer, at);
            released_ = true;
        }
        return CommandResult::Running();
    }

private:
    glm::vec2 from_, to_;
    double seconds_;
    double elapsed_ = 0;
    bool pressed_ = false, released_ = false;
};

// Asks for the picture on the first tick, then waits for the callback, so the script goes on only
// after the outcome is known.
class ScreenshotCommand : public Command {
public:
    explicit ScreenshotCommand(std::filesystem::path file) : file_(std::move(file)) {}
    CommandResult Tick(CommandContext&) override {
        if (!requested_) {
            Presentation* p = Presentation::Current();
            if (!p) return CommandResult::Fail("nothing is drawn in this run");
            requested_ = true;
            // The callback gets its own share of the state, so it can still write there if the
            // command is destroyed before the frame is drawn.
            auto state = state_;
            p->RequestScreenshot(file_, [state](bool ok, const std::string& error) {
                state->done = true;
                state->ok = ok;
                state->error = error;
            });
            return CommandResult::Running();
        }
        if (!state_->done) return CommandResult::Running();
        return state_->ok ? CommandResult::Done() : CommandResult::Fail("screenshot failed: " + state_->error);
    }

private:
    struct State {
        bool done = false, ok = false;
        std::string error;
    };
    std::filesystem::path file_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    bool requested_ = false;
};

// Needs exactly `count` arguments and room for as many values in `out`. It stops at the first bad
// one, by which time earlier values are already written.
bool ParsePoints(const std::vector<std::string>& args, size_t count, float* out, std::string& error) {
    if (args.size() != count) {
        error = "expected " + std::to_string(count) + " arguments, got " + std::to_string(args.size());
        return false;
    }
    for (size_t i = 0; i < count; ++i)
        if (!ParseCoordinate(args[i], out[i])) {
            error = "not a number >= 0: '" + args[i] + "'";
            return false;
        }
    return true;
}

} // namespace

// Each factory checks its arguments when the command is created: null with `error` set means the
// command was refused and nothing has been injected or requested.
void Presentation::AddCommands(CommandRegistry& r) {
    r.Add("screenshot", "screenshot FILE", [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        if (args.size() != 1) {
            error = "expected one argument, got " + std::to_string(args.size());
            return nullptr;
        }
        return std::make_unique<ScreenshotCommand>(args[0]);
    });
    r.Add("tap", "tap X Y (screen pixels)", [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
        float v[2];
        if (!ParsePoints(args, 2, v, error)) return nullptr;
        return std::make_unique<TapCommand>(glm::vec2(v[0], v[1]));
    });
    r.Add("drag", "drag X1 Y1 X2 Y2 SECONDS (screen pixels)",
          [](const auto& args, std::string& error) -> std::unique_ptr<Command> {
              float v[5];
              if (!ParsePoints(args, 5, v, error)) return nullptr;
              // The duration went through the same parser as the coordinates, so it is finite and
              // not negative.
              return std::make_unique<DragCommand>(glm::vec2(v[0], v[1]), glm::vec2(v[2], v[3]), v[4]);
          });
}

// Without an input or event system its keys are left out, so the section may be an empty object.
// lastClicked is null when there is no last clicked object.
void Presentation::AddDumpSections(StateDump& dump) {
    dump.AddSection("input", [] {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        if (Engine::InputSystem* input = Engine::InputSystem::Current()) {
            const glm::vec2 p = input->pointerPosition();
            j["pointerPosition"] = {{"x", p.x}, {"y", p.y}};
            j["pressedCount"] = input->pressedCount();
        }
        if (Engine::EventSystem* events = Engine::EventSystem::Current()) {
            j["clicks"] = events->clickCount();
            const Engine::GameObject* last = events->lastClicked();
            j["lastClicked"] = last ? nlohmann::ordered_json(Engine::FieldWriteContext::PathOf(last)) : nullptr;
        }
        return j;
    });
}

// A host without a window counts as headless too. The options are kept by reference and read again
// in EnsureCapturable, so they must outlive this object.
Presentation::Presentation(Engine::Runtime& runtime, Engine::AppHost& host, const AppOptions& options)
    : options_(options), headless_(host.headless() || !host.window()), previous_(g_presentation) {
    g_presentation = this;
    std::unique_ptr<Engine::RenderBackend> backend;
    if (!headless_)
        backend = std::make_unique<Engine::WindowRenderer>(host.window());
    else
        backend = std::make_unique<Engine::NullRenderer>(glm::ivec2(options.screenWidth, options.screenHeight));
    // The order matters: the UI takes the render system, and input takes the UI's event system.
    render_ = std::make_unique<Engine::RenderSystem>(runtime, std::move(backend));
    ui_ = std::make_unique<Engine::UiSystem>(runtime, render_.get());
    input_ = std::make_unique<Engine::InputSystem>(runtime, &ui_->events(), &host);
    // The test ad is drawn in window and headless runs alike, so scripts see and tap what a
    // player would; it waits for the player (or `ads grant`) to close it.
    if (Engine::SimulatedAdMediation* ads = Engine::Services::SimulatedAds())
        ads->SetPresenter(std::make_unique<Engine::UiAdPresenter>());
    // `--screenshot` wants only the last frame, which ScreenshotNow draws after switching: drawing
    // every frame in software would slow a headless run by two orders of magnitude.
    Engine::Log::Info(std::string("Drawing with the ") + render_->backend().name() + " renderer");
}

Presentation::~Presentation() {
    // The drawn ad needs the UI system that goes below.
    if (Engine::SimulatedAdMediation* ads = Engine::Services::SimulatedAds()) ads->SetPresenter(nullptr);
    // Goes in reverse order of creation, so that no system outlives one it was built on.
    input_.reset();
    ui_.reset();
    render_.reset();
    // Steps back only while this object is still the current one, so a later presentation keeps
    // its place.
    if (g_presentation == this) g_presentation = previous_;
}

Presentation* Presentation::Current() { return g_presentation; }

// Does nothing in a window run. Headless, it swaps the backend unless a software one of a fitting
// size is already in place.
void Presentation::EnsureCapturable(int width, int height) {
    if (!headless_) return;
    const bool sized = width > 0 && height > 0;
    const bool software = std::string_view(render_->backend().name()) == "software";
    // A call without a size accepts the present software renderer whatever its size. That keeps a
    // size set earlier: the model sheet asks for 1440 x 2730, and the plain call in ScreenshotNow
    // leaves it alone.
    if (software && (!sized || render_->backend().OutputSize() == glm::ivec2(width, height))) return;
    const glm::ivec2 size = sized ? glm::ivec2(width, height) : glm::ivec2(options_.screenWidth, options_.screenHeight);
    render_->SetBackend(std::make_unique<Engine::SoftwareRenderer>(size));
}

void Presentation::RequestScreenshot(const std::filesystem::path& file,
                                     std::function<void(bool, const std::string&)> done) {
    // Switches before asking, so the request is made with a backend that can be read back.
    EnsureCapturable();
    render_->RequestCapture(file, std::move(done));
}

bool Presentation::ScreenshotNow(const std::filesystem::path& file, std::string& error) {
    EnsureCapturable();
    return render_->CaptureNow(file, error);
}

} // namespace Dino
