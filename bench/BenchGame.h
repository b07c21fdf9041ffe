#pragma once
// What the benchmarks that play the real game share: the runtime configured from the game's
// options as a headless run has it, the app's services for the length of a scope, and the arena
// reached from the start scene with the menu up.

#include "BenchFolder.h"
#include "apps/dino/CommandLine.h"
#include "apps/dino/GameSetup.h"
#include "apps/dino/Presentation.h"
#include "framework/ui/ZuLayerController.h"
#include "game/data/DatabaseController.h"
#include "platform/engine/AppHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdMediation.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

namespace DinoBench {

inline constexpr float kBenchFrame = 1.0f / 60.0f;

// The game's options for a headless run on `dataDir` with the built assets, seed 1, 60 frames a
// second, starting at `scene`.
inline Dino::AppOptions HeadlessOptions(const std::filesystem::path& dataDir, std::string scene) {
    Dino::AppOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.assetsDir = DINO_BENCH_ASSETS;
    options.seed = 1;
    options.dt = kBenchFrame;
    options.scene = std::move(scene);
    return options;
}

inline Engine::RuntimeConfig RuntimeConfigOf(const Dino::AppOptions& options) {
    Engine::RuntimeConfig config;
    config.assetsDir = options.assetsDir;
    config.dataDir = options.dataDir;
    config.seed = options.seed;
    config.fixedFrameTime = options.dt;
    return config;
}

// Starts the services on construction (after the runtime and the type registration) and
// stops them before the runtime goes.
class ScopedServices {
public:
    explicit ScopedServices(const Dino::AppOptions& options) { Dino::StartServices(options); }
    ~ScopedServices() { Dino::StopServices(); }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;
};

// Runs `body` in the arena as a plain headless start leaves it (the menu and the gold counter
// up, the first-open ad declined), drawn by the software renderer at 1080×1920, with a fresh
// data folder named `folder` under the temporary directory.
inline void InMenuArena(benchmark::State& state, const std::string& folder,
                        const std::function<void(Engine::Runtime&)>& body) {
    constexpr int kLoadFrames = 900;   // the start scene's progress bar, then the arena's load
    constexpr int kSettleFrames = 240; // the arena starts, ads load, the first-open ad is closed
    Engine::Log::SetConsole(false);
    const auto dataDir = FreshFolder(BenchFolder(folder));
    {
        // "Game": the save store and the static assets come with it.
        Dino::AppOptions options = HeadlessOptions(dataDir, "Game");
        Engine::AppHost host(Engine::AppHostConfig{.headless = true});
        if (!host.ok()) {
            state.SkipWithError(host.error().c_str());
            return;
        }
        Engine::Runtime runtime(RuntimeConfigOf(options));
        Dino::RegisterAllTypes();
        ScopedServices services(options);
        Dino::Presentation presentation(runtime, host, options);
        presentation.EnsureCapturable(1080, 1920);
        Engine::SceneManager::LoadSceneAsync(options.scene);
        Engine::SimulatedAdMediation* ads = Engine::Services::SimulatedAds();
        // "Game" goes on to the arena by itself.
        for (int i = 0; i < kLoadFrames && !ZuSdk::ZuLayerController::Instance(); ++i) runtime.Frame();
        for (int i = 0; i < kSettleFrames; ++i) {
            if (ads && ads->IsShowing() && ads->ScriptedCount() == 0) ads->Script(Engine::AdOutcome::Decline);
            runtime.Frame();
        }
        if (!Dino::DatabaseController::_user || !ZuSdk::ZuLayerController::Instance())
            state.SkipWithError("the arena scene did not come up");
        else
            body(runtime);
        runtime.Quit();
    }
    std::filesystem::remove_all(dataDir);
}

} // namespace DinoBench
