/*
 * Runs one session of the game from start-up to exit code. The constructor fills the command and
 * dump registries; Run then builds the host, runtime, services and presentation in an order that
 * matters, since C++ destroys them in reverse. Each pass of the frame loop pumps events, ticks the
 * script, the arena start and the bot, tests the stop limits and only then runs a frame. After the
 * loop it checks that the run really took place before it writes the bot's summary, the log and
 * the screenshot.
 */
#include "apps/dino/GameApp.h"

#include "apps/dino/GameSetup.h"
#include "apps/dino/ModelSheet.h"
#include "apps/dino/Presentation.h"
#include "apps/dino/ProgressLine.h"
#include "apps/dino/StartFlow.h"
#include "apps/dino/automation/AdsCommands.h"
#include "apps/dino/automation/ArenaCommands.h"
#include "apps/dino/automation/DeviceCommands.h"
#include "apps/dino/automation/FlowCommands.h"
#include "apps/dino/automation/GameCommands.h"
#include "apps/dino/automation/LayerCommands.h"
#include "apps/dino/automation/ReviewCommands.h"
#include "apps/dino/automation/ScriptRunner.h"
#include "apps/dino/automation/ServerCommands.h"
#include "apps/dino/bot/ArenaStart.h"
#include "apps/dino/bot/BotDataFolder.h"
#include "apps/dino/bot/BotPlayer.h"
#include "apps/dino/demo/DemoServer.h"
#include "apps/dino/demo/DemoUi.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/AppHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/window/DesktopWindow.h"
#include "platform/engine/WallClock.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

namespace Dino {
namespace {

// SDL hands over ownership of the string, so it is copied into the path and then freed. Without a
// base path, "assets" is looked up relative to the working directory.
std::filesystem::path DefaultAssets() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path p = std::filesystem::path(base) / "assets";
        SDL_free(base);
        return p;
    }
    return "assets";
}

// The quality settings' target frame rate; 60 per second until one is chosen.
std::chrono::microseconds FrameBudget() {
    const int fps = Engine::QualitySettings::targetFrameRate();
    // Whole microseconds, rounded down: 60 frames per second give 16666, 30 give 33333.
    return std::chrono::microseconds(1000000 / (fps > 0 ? fps : 60));
}

// Fields the user did not ask for keep the window's own defaults. Fullscreen is applied last, so
// it wins when --borderless is given too.
Engine::DesktopWindowOptions DesktopOptions(const AppOptions& options) {
    Engine::DesktopWindowOptions out;
    if (options.windowSize) out.size = Engine::WindowRect{0, 0, options.windowSize->first, options.windowSize->second};
    if (options.borderless) out.mode = Engine::WindowMode::Borderless;
    if (options.fullscreen) out.mode = Engine::WindowMode::Fullscreen;
    return out;
}

} // namespace

// All of this must be registered before Run, which loads the script against commands_ and hands
// dump_ to its commands.
GameApp::GameApp(AppOptions options) : options_(std::move(options)) {
    AddBuiltinCommands(commands_);
    Presentation::AddCommands(commands_);
    Presentation::AddDumpSections(dump_);
    AddAdsCommands(commands_, dump_);
    AddDeviceCommands(commands_, dump_);
    AddReviewCommands(commands_, dump_);
    AddSaveDumpSection(dump_);
    AddAudioDumpSection(dump_);
    AddLayerCommands(commands_, dump_);
    AddFlowCommands(commands_);
    AddServerCommands(commands_, dump_);
    AddGameCommands(commands_, dump_);
    AddArenaCommands(commands_);
    StartFlow::AddDumpSections(dump_);
}

// Returns 0 for a completed run, 1 for a failure at start-up or during the run, and 2 with the
// usage text when StartFlow refuses the options. The locals are declared in order of lifetime:
// moving one changes what still exists when it is destroyed.
int GameApp::Run() {
    Engine::AppHost host(Engine::AppHostConfig{.headless = options_.headless});
    if (!host.ok()) {
        std::fprintf(stderr, "dino: %s\n", host.error().c_str());
        return 1;
    }

    // Declared before the runtime, which writes its settings there when it goes.
    std::unique_ptr<BotDataFolder> botData;
    // An empty dataDir would mean the platform's data folder, where the player's own save lives. A
    // bot gets a folder of its own unless --data-dir names one.
    if (options_.bot && options_.dataDir.empty()) {
        botData = std::make_unique<BotDataFolder>();
        // An empty path is how BotDataFolder reports that it could not make its folder.
        if (botData->path().empty()) {
            std::fprintf(stderr, "dino: no data folder for the bot: %s\n", botData->error().c_str());
            return 1;
        }
    }

    // Outlives the runtime, so no transfer of the game is left talking to a stopped server.
    std::unique_ptr<DemoServer> demoServer;

    Engine::RuntimeConfig config;
    config.assetsDir = options_.assetsDir.empty() ? DefaultAssets() : options_.assetsDir;
    config.dataDir = botData ? botData->path() : options_.dataDir;
    config.seed = options_.seed;
    // --dt wins; otherwise a headless run takes 1/60 s a frame and a windowed run passes 0,
    // meaning measured time.
    config.fixedFrameTime = options_.dt > 0 ? options_.dt : (options_.headless ? 1.0f / 60.0f : 0.0f);
    Engine::Runtime runtime(config);
    std::optional<Engine::DesktopWindow> window;
    if (!host.headless()) window.emplace(host, DesktopOptions(options_));
    if (options_.safeArea) {
        // The order is that of --safe-area, T,B,L,R, as ParseSafeArea stored it.
        const auto& [top, bottom, left, right] = *options_.safeArea;
        Engine::Screen::SetSafeInsets({top, bottom, left, right});
    }
    SetDemoFirstLayer(options_.demoLayer);
    if (options_.demoServer) {
        demoServer = std::make_unique<DemoServer>();
        // Uses the resolved assets folder from config, not the option, which may be empty.
        if (std::string why; !demoServer->Start(config.assetsDir, why)) {
            std::fprintf(stderr, "dino: %s\n", why.c_str());
            return 1;
        }
    }
    // With a fixed frame time the wall clock moves by frame time too, from the launch's whole
    // second: a run then goes the same however fast the machine runs it.
    if (config.fixedFrameTime > 0) Engine::WallClock::FollowFrameTime(Engine::WallClock::NowUnixSeconds() * 1000);
    // Comes before StartServices, which already instantiates templates built from these types.
    RegisterAllTypes();
    StartServices(options_);
    // Stops the services on every return below. Declared after the runtime and the window, it is
    // destroyed before them, while presentation, bot and script, declared later, are already gone
    // by then.
    struct ServicesGuard {
        ~ServicesGuard() { StopServices(); }
    } servicesGuard;
    if (std::string why; !StartFlow::Install(options_, why)) {
        std::fprintf(stderr, "dino: %s\n%s", why.c_str(), UsageText().c_str());
        return 2;
    }
    if (options_.headless) StartFlow::RecordLinks();
    Presentation presentation(runtime, host, options_);
    // Ends the process here, so no script, scene or bot from the same command line is started.
    if (!options_.modelSheet.empty()) {
        std::string why;
        if (ModelSheet::Write(runtime, presentation, options_.modelSheet, why)) return 0;
        std::fprintf(stderr, "dino: model sheet failed: %s\n", why.c_str());
        return 1;
    }

    ScriptRunner script;
    const bool scripted = !options_.script.empty();
    if (scripted) {
        // A folder, FIFO or device is refused at once; it never runs as an empty script.
        const Engine::ReadResult text = Engine::ReadFileStatus(options_.script);
        if (!text) {
            std::fprintf(stderr, "dino: cannot read script %s (%s)\n", options_.script.string().c_str(),
                         text.message.c_str());
            return 1;
        }
        // The script is loaded in full before the first scene, so one that cannot be loaded ends
        // the run before any frame.
        if (!script.Load(options_.script.filename().string(), text.bytes, commands_)) {
            std::fprintf(stderr, "dino: %s\n", script.error().c_str());
            return 1;
        }
    }

    // A bot or scripted run must not report on a scene it asked for and never had.
    const bool unattended = (scripted || options_.bot) && (options_.sceneGiven || options_.startGame);
    // Kept past the loop: loading is asynchronous, so whether it failed is known only after frames
    // have run.
    std::shared_ptr<const Engine::SceneLoad> sceneLoad;
    if (Engine::Resources::Locate("Scenes/" + options_.scene, {".json"})) {
        sceneLoad = Engine::SceneManager::LoadSceneAsync(options_.scene);
    } else if (unattended) {
        std::fprintf(stderr, "dino: no scene '%s' under %s\n", options_.scene.c_str(),
                     config.assetsDir.string().c_str());
        return 1;
    } else {
        // A person at the window gets an empty scene and a warning; a script or bot that named its
        // scene has already returned with 1 above.
        Engine::Log::Warning("No scene '" + options_.scene + "' under " + config.assetsDir.string() +
                             "; running an empty scene");
    }

    std::unique_ptr<ArenaStart> start;
    if (options_.startGame) start = std::make_unique<ArenaStart>(*options_.startGame, options_.remoteValues);
    std::unique_ptr<BotPlayer> bot;
    if (options_.bot) {
        BotPlayer::Options botOptions;
        botOptions.scripted = scripted;
        // With neither --seconds nor --frames nothing else would end the bot's run, so it is told
        // to play one round.
        botOptions.oneRound = !options_.seconds && !options_.frames;
        botOptions.skill = options_.botSkill;
        // Without --seed the bot still starts from 0, while the runtime's own seed stays unset.
        bot = std::make_unique<BotPlayer>(options_.seed.value_or(0), botOptions);
    }
    std::unique_ptr<ProgressLine> progress;
    if (bot && options_.progress) progress = std::make_unique<ProgressLine>(*options_.progress);

    CommandContext ctx{runtime, dump_};
    while (!runtime.QuitRequested()) {
        const auto frameStart = std::chrono::steady_clock::now();
        host.PumpEvents(runtime);
        // A quit that arrives with the events ends the loop before another script step or frame.
        if (runtime.QuitRequested()) break;
        if (scripted) {
            // Runs before the frame, so what a command changes is seen by the frame that follows.
            // A finished script leaves the loop at once, without a bot tick or a further frame.
            script.Tick(ctx);
            if (script.failed()) {
                std::fprintf(stderr, "dino: script failed at %s\n", script.error().c_str());
                return 1;
            }
            if (script.finished()) break;
        }
        // Ticked on each pass ahead of the bot; false means that the game could not be started,
        // not that it is still on its way.
        if (start && !start->Tick()) {
            std::fprintf(stderr, "dino: --start-game failed: %s\n", start->error().c_str());
            runtime.Quit();
            return 1;
        }
        if (bot) {
            bot->Tick();
            // After the bot's tick, so the line shows its latest numbers.
            if (progress) progress->Tick(Engine::Time::unscaledTime(), bot->summary());
            if (bot->finished()) break;
        }
        // Tested before the frame runs, so once the count has reached N no further frame is added.
        if (options_.frames && Engine::Time::frameCount() >= *options_.frames) break;
        // Summed frame times carry rounding errors: sixty steps of 1/60 may end a hair below 1.
        // The small margin keeps that from costing an extra frame.
        if (options_.seconds && Engine::Time::unscaledTime() >= *options_.seconds - 1e-9) break;
        runtime.Frame();
        // A window without vsync yet would spin a core; headless runs go as fast as they can.
        if (!host.headless()) std::this_thread::sleep_until(frameStart + FrameBudget());
    }
    // Without this check a bot or script could end normally on a scene that never came up, and
    // exit with 0.
    if (unattended && sceneLoad && sceneLoad->failed) {
        std::fprintf(stderr, "dino: the scene '%s' failed to load; the run did not happen\n", options_.scene.c_str());
        runtime.Quit();
        return 1;
    }
    if (bot && !bot->reachedGame()) {
        std::fprintf(stderr, "dino: the bot never reached a game in the arena; no summary\n");
        runtime.Quit();
        return 1;
    }
    // The one line on stdout (logs go to stderr), for the scripts that run the bot.
    if (bot) std::printf("%s\n", bot->summary().JsonLine().c_str());
    if (bot && !options_.botLog.empty()) {
        // Binary mode keeps line ends the same on every platform, and trunc replaces the log of an
        // earlier run.
        std::ofstream log(options_.botLog, std::ios::binary | std::ios::trunc);
        log << bot->gameLog().JsonLines();
        // The flush pushes buffered text out while the result can still be tested; a file that
        // could not be opened fails here too.
        if (!log.flush()) {
            std::fprintf(stderr, "dino: could not write the bot's log to %s\n", options_.botLog.string().c_str());
            runtime.Quit();
            return 1;
        }
    }
    if (!options_.screenshot.empty()) {
        std::string why;
        // Taken before Quit, while the runtime and the presentation still hold the last frame.
        if (!presentation.ScreenshotNow(options_.screenshot, why)) {
            std::fprintf(stderr, "dino: screenshot failed: %s\n", why.c_str());
            runtime.Quit();
            return 1;
        }
    }
    runtime.Quit();
    return 0;
}

} // namespace Dino
