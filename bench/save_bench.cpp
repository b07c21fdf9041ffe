// The save path. BM_DurableSave: one change and its durable write (serialise the whole record,
// keep the previous generation, temporary file, fsync, rename, folder fsync). BM_FrameWithTenGold:
// a frame in which the gold changes ten times, written once at its end ("writes/frame").
// Reported per record size (kills and skins entries); the median of the repetitions is the
// number to watch.
//   bin/bench_save --benchmark_counters_tabular=true

#include "framework/services/ZuSystemLanguage.h"
#include "game/data/DatabaseController.h"
#include "game/data/GameDataTypes.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

namespace {

// Runs `body(runtime, store)` in a fresh runtime and data folder with a record of `entries`
// kills and skins, then reports the size of the save.
template <class Body>
void WithStore(benchmark::State& state, Body body) {
    Engine::Log::SetConsole(false);
    const auto dir =
        std::filesystem::temp_directory_path() / ("dino-bench-save-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    ZuSdk::ZuSystemLanguage::SetSource([] { return std::optional(ZuSdk::SystemLanguage::English); });
    Dino::RegisterGameDataTypes();
    {
        Engine::RuntimeConfig config;
        config.assetsDir = DINO_BENCH_ASSETS;
        config.dataDir = dir;
        config.fixedFrameTime = 0.1f;
        config.seed = 1;
        Engine::Runtime runtime(config);
        auto* store = Engine::GameObject::Create("DatabaseController")->AddComponent<Dino::DatabaseController>();
        runtime.Frame();
        const int entries = static_cast<int>(state.range(0));
        for (int i = 1; i <= entries; ++i) {
            Dino::DatabaseController::_user->kills.push_back({i, 10.0 * i});
            Dino::DatabaseController::_user->skins.push_back({1000 + i, 100, 2.5, 3, false});
        }
        body(runtime, *store);
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "user.dino"));
    }
    std::filesystem::remove_all(dir);
}

void BM_DurableSave(benchmark::State& state) {
    WithStore(state, [&](Engine::Runtime&, Dino::DatabaseController& store) {
        for (auto _ : state) {
            store.UpdateGold(1);
            store.SaveIfDirty();
        }
    });
}
BENCHMARK(BM_DurableSave)
    ->Arg(0)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FrameWithTenGold(benchmark::State& state) {
    WithStore(state, [&](Engine::Runtime& runtime, Dino::DatabaseController& store) {
        const uint64_t before = Engine::DurableWriteCount();
        for (auto _ : state) {
            for (int i = 0; i < 10; ++i) store.UpdateGold(1);
            runtime.Frame();
        }
        state.counters["writes/frame"] = benchmark::Counter(static_cast<double>(Engine::DurableWriteCount() - before),
                                                            benchmark::Counter::kAvgIterations);
    });
}
BENCHMARK(BM_FrameWithTenGold)
    ->Arg(0)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
