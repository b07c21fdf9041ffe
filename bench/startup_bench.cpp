// Loading the start scene ("Game") and the arena ("GamePlay") as the game does, headless with
// the null renderer: each iteration makes a fresh runtime with every type and service of the
// game (outside the timed region), then times the frames from the load request until the scene
// is active, plus one frame for its objects' first Start. The save store and the static assets
// come with "Game"; "GamePlay" builds the arena, its pools and layers.
//
// Counters: allocs (heap allocations of the load), frames (frames it took).

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "apps/dino/CommandLine.h"
#include "apps/dino/GameSetup.h"
#include "apps/dino/Presentation.h"
#include "platform/engine/AppHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kMaxFrames = 120;
const char* const kScenes[] = {"Game", "GamePlay"};

void BM_LoadScene(benchmark::State& state) {
    const std::string scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    Engine::Log::SetConsole(false);
    const auto dataDir = DinoBench::BenchFolder("dino-bench-startup");
    Engine::AppHost host(Engine::AppHostConfig{.headless = true});
    if (!host.ok()) {
        state.SkipWithError(host.error().c_str());
        return;
    }
    uint64_t allocs = 0, frames = 0, loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DinoBench::FreshFolder(dataDir);
        Dino::AppOptions options = DinoBench::HeadlessOptions(dataDir, "Splash"); // the bench loads its scene itself
        options.configValues = {{"logBaseUrl", "http://127.0.0.1:9/log"}};
        Engine::RuntimeConfig config;
        config.assetsDir = options.assetsDir;
        config.dataDir = dataDir;
        config.seed = 1;
        config.fixedFrameTime = options.dt;
        {
            Engine::Runtime runtime(config);
            Dino::RegisterAllTypes();
            Dino::StartServices(options);
            Dino::Presentation presentation(runtime, host, options);
            runtime.Frame();
            state.ResumeTiming();
            const uint64_t before = Bench::AllocationCount();
            const auto load = Engine::SceneManager::LoadSceneAsync(scene);
            int n = 0;
            for (; n < kMaxFrames && !load->isDone; ++n) runtime.Frame();
            runtime.Frame();
            allocs += Bench::AllocationCount() - before;
            frames += n + 1;
            state.PauseTiming();
            if (load->failed || !load->isDone) state.SkipWithError(("scene " + scene + " did not load").c_str());
            ++loads;
            runtime.Quit();
            Dino::StopServices();
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
    const double n = static_cast<double>(loads ? loads : 1);
    state.counters["allocs"] = static_cast<double>(allocs) / n;
    state.counters["frames"] = static_cast<double>(frames) / n;
}

} // namespace

BENCHMARK(BM_LoadScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
