// The save path: UpdateGold serialises the whole record, writes it durably (temporary file,
// fsync, rename, folder fsync) and returns. Reported per record size (kills and skins entries);
// the median of the repetitions is the number to watch.
//   bin/bench_save --benchmark_counters_tabular=true

#include "framework/services/ZuSystemLanguage.h"
#include "game/data/DatabaseController.h"
#include "game/data/GameDataTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

namespace {

void BM_UpdateGold(benchmark::State& state) {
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
        for (auto _ : state) store->UpdateGold(1);
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "user.dino"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_UpdateGold)
    ->Arg(0)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
