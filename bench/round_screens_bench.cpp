// The screens that close a round, in the arena with the software renderer at 1080×1920, reached
// from the start scene as a plain headless start does:
//   BM_RankNew      the results' ranking: RankNew over a climb of itemMax rows and its first
//                   frame, again and again on the reused board (the first build is set-up).
//   BM_CoinFlyIn    frames of a 24-coin reward in flight, between the last coin popping up and
//                   the first one leaving (every tween set up, nothing starting or landing).
//
// Counters: BM_RankNew rows_created (rows built after the first RankNew; the goal is 0),
// allocs_per_call; BM_CoinFlyIn allocs_per_frame (the goal is 0), coins. The time per iteration is
// the frame (for RankNew with the call), the goal under 16 ms. Under
// `valgrind --tool=callgrind --collect-atstart=no` only the measured iterations count.

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "framework/ui/ZuLayerController.h"
#include "game/data/DatabaseController.h"
#include "game/screens/LMoney.h"
#include "game/screens/LRank.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <functional>
#include <string>

namespace {

constexpr float kFrame = DinoBench::kBenchFrame;

void InArena(benchmark::State& state, const std::function<void(Engine::Runtime&)>& body) {
    DinoBench::InMenuArena(state, "dino-bench-round-screens", body);
}

void BM_RankNew(benchmark::State& state) {
    InArena(state, [&state](Engine::Runtime& runtime) {
        auto& entries = Dino::DatabaseController::_rank.Get().datas;
        if (entries.size() < 40) {
            entries.clear();
            for (int i = 0; i < 60; ++i) {
                Dino::RankItem row;
                row.point = 6000 - 100 * i;
                row.name = "Rival " + std::to_string(i);
                row.country = "US";
                entries.push_back(row);
            }
        }
        auto* board = dynamic_cast<Dino::LRank*>(ZuSdk::ZuLayerController::Instance()->ShowLayer(std::string("LRank")));
        if (!board) {
            state.SkipWithError("no LRank");
            return;
        }
        Dino::UserData& user = *Dino::DatabaseController::_user;
        // From the bottom of the list to five entries from the top: a window of itemMax rows.
        const int stored = int(entries.size());
        user.totalKill = double(entries[5].point);
        user.rank = stored;
        board->RankNew();
        runtime.Frame();
        const size_t built = board->uiRankItems.size();
        uint64_t allocs = 0, calls = 0;
        for (auto _ : state) {
            user.rank = stored;
            const uint64_t before = Bench::AllocationCount();
            CALLGRIND_TOGGLE_COLLECT;
            board->RankNew();
            runtime.Frame();
            CALLGRIND_TOGGLE_COLLECT;
            allocs += Bench::AllocationCount() - before;
            ++calls;
        }
        state.counters["rows"] = double(built);
        state.counters["rows_created"] = double(board->uiRankItems.size() - built);
        state.counters["allocs_per_call"] = double(allocs) / double(calls ? calls : 1);
    });
}

void BM_CoinFlyIn(benchmark::State& state) {
    InArena(state, [&state](Engine::Runtime& runtime) {
        // The steady part of a flight: every coin has popped up (0.8 s at most) and none leaves
        // before 1.3 s.
        constexpr int kFirstSteady = int(0.85f / kFrame), kLastSteady = int(1.25f / kFrame);
        Dino::LMoney* layer = nullptr;
        int frame = 0;
        auto launch = [&]() -> bool {
            // A burst of 1000 has 15 to 24 coins: seed the engine's generator so it has 24.
            for (uint32_t seed = 1; seed < 2000; ++seed) {
                Engine::Random::InitState(seed);
                if (Engine::Random::Range(15, 25) != 24) continue;
                Engine::Random::InitState(seed);
                Dino::LMoney::AddMoney(1000, nullptr);
                layer = ZuSdk::ZuLayerController::Instance()->GetLayer<Dino::LMoney>();
                if (layer && layer->max == 24) break;
                for (int i = 0; i < int(2.5f / kFrame); ++i) runtime.Frame(); // let it land
            }
            if (!layer || layer->max != 24) return false;
            for (frame = 0; frame < kFirstSteady; ++frame) runtime.Frame();
            return true;
        };
        if (!launch()) {
            state.SkipWithError("no 24-coin burst");
            return;
        }
        uint64_t allocs = 0, frames = 0;
        for (auto _ : state) {
            if (frame >= kLastSteady) {
                state.PauseTiming();
                for (int i = 0; i < int(1.5f / kFrame); ++i) runtime.Frame();
                const bool ok = launch();
                state.ResumeTiming();
                if (!ok) {
                    state.SkipWithError("no 24-coin burst");
                    break;
                }
            }
            const uint64_t before = Bench::AllocationCount();
            CALLGRIND_TOGGLE_COLLECT;
            runtime.Frame();
            CALLGRIND_TOGGLE_COLLECT;
            allocs += Bench::AllocationCount() - before;
            ++frames;
            ++frame;
        }
        state.counters["coins"] = layer ? double(layer->max) : 0;
        state.counters["allocs_per_frame"] = double(allocs) / double(frames ? frames : 1);
    });
}

} // namespace

// Wall time, and the CPU time of every thread: the software renderer may draw in bands on
// several threads (DINO_RASTER_THREADS).
BENCHMARK(BM_RankNew)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_CoinFlyIn)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_MAIN();
