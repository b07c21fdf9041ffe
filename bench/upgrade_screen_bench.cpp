// The upgrade screen's page turn, in the arena with the software renderer at 1080×1920, reached
// from the start scene as a plain headless start does. One iteration is a press of the next
// button (LoadChar: the stage gives its model back and borrows the next character's) and the
// frame that draws it:
//   BM_UpgradePageTurnCold   the first visit of each special look (2001…2011), whose model has no
//                            pool yet (the arena pools the plain looks at its start): the pool is
//                            made, the template and skeleton loaded, the first pose measured.
//   BM_UpgradePageTurnWarm   round after round over all 22 once every pool holds a model.
//
// Counters: turn_ms (the handler: LoadChar and the model swap), frame_ms (the frame after it,
// which builds the model's first mesh and draws the screen in software), allocs_per_turn; cold
// also pools_created (one per turn). The time is their sum. Interstitials are kept out
// of the loop (the visit counts as rewarded), so only the turn is measured. The goal: turn_ms well
// under a 16 ms frame, cold and warm.

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "framework/ui/ZuLayerController.h"
#include "game/data/DatabaseController.h"
#include "game/play/DinoController.h"
#include "game/screens/LUpgrade.h"
#include "platform/engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

constexpr int kCharacters = 22; // 1001…1011, 2001…2011
constexpr int kSpecialLooks = 11;

// Runs `body` with the upgrade screen open over the menu in a fresh arena.
void InUpgrade(benchmark::State& state, const std::function<void(Engine::Runtime&, Dino::LUpgrade&)>& body) {
    DinoBench::InMenuArena(state, "dino-bench-upgrade-screen", [&](Engine::Runtime& runtime) {
        auto* layer =
            dynamic_cast<Dino::LUpgrade*>(ZuSdk::ZuLayerController::Instance()->ShowLayer(std::string("LUpgrade")));
        if (!layer) {
            state.SkipWithError("the upgrade screen did not come up");
            return;
        }
        for (int i = 0; i < 30; ++i) runtime.Frame(); // opened
        layer->isRewarded = true;
        body(runtime, *layer);
    });
}

// One page turn and the frame that draws it; adds the handler's and the frame's seconds.
struct TurnClock {
    double turn = 0, frame = 0;
    uint64_t allocs = 0, turns = 0;

    double Turn(Engine::Runtime& runtime, Dino::LUpgrade& layer) {
        using Clock = std::chrono::steady_clock;
        const uint64_t before = Bench::AllocationCount();
        const auto t0 = Clock::now();
        layer.BtNextClickListener();
        const auto t1 = Clock::now();
        runtime.Frame();
        const auto t2 = Clock::now();
        allocs += Bench::AllocationCount() - before;
        ++turns;
        turn += std::chrono::duration<double>(t1 - t0).count();
        frame += std::chrono::duration<double>(t2 - t1).count();
        return std::chrono::duration<double>(t2 - t0).count();
    }
    void Report(benchmark::State& state) const {
        const double n = double(turns ? turns : 1);
        state.counters["turn_ms"] = 1000 * turn / n;
        state.counters["frame_ms"] = 1000 * frame / n;
        state.counters["allocs_per_turn"] = double(allocs) / n;
    }
};

size_t PoolCount() {
    const auto* pools = Engine::FindObjectOfType<Dino::DinoController>(true);
    return pools ? pools->dinoPools.size() : 0;
}

void BM_UpgradePageTurnCold(benchmark::State& state) {
    InUpgrade(state, [&state](Engine::Runtime& runtime, Dino::LUpgrade& layer) {
        layer.idChar = 1011; // the next turns show 2001…2011
        layer.LoadChar();
        runtime.Frame();
        const size_t poolsBefore = PoolCount();
        TurnClock clock;
        for (auto _ : state) state.SetIterationTime(clock.Turn(runtime, layer));
        clock.Report(state);
        state.counters["pools_created"] = double(PoolCount() - poolsBefore) / double(clock.turns ? clock.turns : 1);
    });
}

void BM_UpgradePageTurnWarm(benchmark::State& state) {
    InUpgrade(state, [&state](Engine::Runtime& runtime, Dino::LUpgrade& layer) {
        for (int i = 0; i < kCharacters; ++i) {
            layer.BtNextClickListener();
            runtime.Frame();
        }
        TurnClock clock;
        for (auto _ : state) state.SetIterationTime(clock.Turn(runtime, layer));
        clock.Report(state);
    });
}

} // namespace

// Only 11 models are new in one arena: the cold run is exactly those turns.
BENCHMARK(BM_UpgradePageTurnCold)->Iterations(kSpecialLooks)->UseManualTime()->Unit(benchmark::kMillisecond);
// Two rounds over every character.
BENCHMARK(BM_UpgradePageTurnWarm)->Iterations(2 * kCharacters)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
