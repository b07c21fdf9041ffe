// The engine frame with N objects that each have an Update hook (and a transform that moves,
// so world matrices are recomputed), and the heap allocations per steady-state frame.

#include "AllocationCounter.h"
#include "BenchFolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

class Spinner : public Engine::Behaviour {
public:
    float angle = 0;
    void Update() override {
        angle += Engine::Time::deltaTime();
        transform()->SetLocalPosition({angle, 0, 0});
        benchmark::DoNotOptimize(transform()->position());
    }
};

void EngineFrame(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    const auto dataDir = DinoBench::BenchFolder("dino-bench-engine");
    std::filesystem::create_directories(dataDir);
    {
        Engine::RuntimeConfig config;
        config.dataDir = dataDir;
        config.fixedFrameTime = 1.0f / 60.0f;
        config.seed = 1;
        Engine::Runtime runtime(config);
        Engine::Transform* root = Engine::GameObject::Create("Root")->transform();
        for (int64_t i = 0; i < state.range(0); ++i)
            Engine::GameObject::Create("Spinner", root)->AddComponent<Spinner>();
        for (int i = 0; i < 3; ++i) runtime.Frame(); // Start and first-frame work out of the way

        const uint64_t before = Bench::AllocationCount();
        uint64_t frames = 0;
        for (auto _ : state) {
            runtime.Frame();
            ++frames;
        }
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames));
        state.counters["objects"] = static_cast<double>(state.range(0));
    }
    std::filesystem::remove_all(dataDir);
}

} // namespace

BENCHMARK(EngineFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
