#pragma once
// Presentation: the game's drawing, UI and input, wired to the host and the runtime.
//   window   the window's GPU renderer
//   headless a null renderer (logic only), swapped for an off-screen software renderer the
//            first time a screenshot is asked for (or from the start with --screenshot and
//            --model-sheet), of the --screen size
// It also adds the automation commands screenshot, tap and drag and the "input" dump section,
// installs the drawn test ad (UiAdPresenter) in the simulated ad SDK, and writes --screenshot
// at the end of a run. Create it after the runtime; one at a time (Current()).

#include "apps/dino/CommandLine.h"
#include "apps/dino/automation/Command.h"
#include "apps/dino/automation/StateDump.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class AppHost;
class InputSystem;
class RenderSystem;
class Runtime;
class UiSystem;
} // namespace Engine

namespace Dino {

class Presentation {
public:
    // screenshot FILE, tap X Y, drag X1 Y1 X2 Y2 SECONDS.
    static void AddCommands(CommandRegistry& registry);
    // The "input" dump section: the pointer as the game sees it (position, pressed count) and
    // the UI's clicks (count, path of the last clicked object).
    static void AddDumpSections(StateDump& dump);

    Presentation(Engine::Runtime& runtime, Engine::AppHost& host, const AppOptions& options);
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;
    ~Presentation();

    static Presentation* Current();

    // The next frame is written to `file`; `done(ok, error)` follows its drawing.
    void RequestScreenshot(const std::filesystem::path& file, std::function<void(bool, const std::string&)> done);
    // Draws the current state now and writes it to `file`.
    bool ScreenshotNow(const std::filesystem::path& file, std::string& error);
    // Makes sure frames are drawn somewhere they can be read back: headless runs switch from
    // the null renderer to a software one of the --screen size, or of the size given.
    void EnsureCapturable(int width = 0, int height = 0);

    Engine::RenderSystem& render() { return *render_; }
    Engine::InputSystem& input() { return *input_; }

private:
    const AppOptions& options_;
    bool headless_;
    std::unique_ptr<Engine::RenderSystem> render_;
    std::unique_ptr<Engine::UiSystem> ui_;
    std::unique_ptr<Engine::InputSystem> input_;
    Presentation* previous_ = nullptr;
};

} // namespace Dino
