// The arena frame of the real game, headless: the GamePlay scene loaded and a game started the
// way `dino --headless --start-game 1` does it (same type registration, services, null renderer
// through the presentation, ArenaStart), then whole runtime frames: the gameplay tick, enemy
// walks, the trigger step, skeletal animation, the HUD and the draw list.
//
// BM_ArenaGame/N keeps N enemies alive and walking across the whole arena; BM_ArenaGameVisible/N
// runs their lanes over the camera's view and as much again around it, so most of each walk is
// off screen and culling shows. They are spawned through the controller's
// own SpwamEnemy(start, end, 1) on horizontal lanes across the arena, away from the player's
// band around the origin, so no bite changes N or opens a level-up popup; one that arrives is
// given back to the pool by the game and replaced after the frame (outside the timed region,
// since a spawn is not part of every frame of a real game). Whatever else would change N or
// the frame's nature is switched off with the controller's own levers: StopSpwan() (no regular
// spawns), the frenzy countdown at 0 (it only runs while positive), no next bonus pickup, and a
// long shield (PlayerImmortal) in case an enemy brushes the player anyway.
//
// BM_ArenaGameStill/N stands N enemies still all over the view, of levels that make every kind
// of label (edible, equal, dangerous, deadly and pulsing, second-tier badges and washes), with
// the player on the top border under the HUD, so the HUD fades over it: nothing arrives or
// respawns, and every steady frame draws the decorated field, the labels and rings and runs
// the HUD's clearance. Its allocs_per_frame is exactly what those cost per frame: none.
//
// Counters: allocs_per_frame (heap allocations per measured frame, spawns excluded; the goal is
// none), enemies (live enemies during the measurement), respawns_per_frame, and triangles (the
// last frame's draw list: skeletal models dominate it, and the frame's cost with it).

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "apps/dino/CommandLine.h"
#include "apps/dino/GameSetup.h"
#include "apps/dino/Presentation.h"
#include "apps/dino/bot/ArenaStart.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMe.h"
#include "game/play/GamePlayController.h"
#include "platform/anim/PoseCache.h"
#include "platform/engine/AppHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdMediation.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <random>
#include <string>

namespace {

bool g_failed = false;
uint64_t g_measuredFrames = 0; // over every run, for instruction counts per frame

void Fail(benchmark::State& state, const std::string& why) {
    g_failed = true;
    state.SkipWithError(why.c_str());
}

constexpr int kStartFrames = 600; // ArenaStart gives up after 20 s of frame time
// Long enough for every enemy to arrive and be replaced a few times: pools, text bitmaps and
// buffers reach their steady size.
constexpr int kWarmupFrames = 600;
// Frames after the start in which the first-open ad comes and is closed.
constexpr int kAdFrames = 120;
// Half the height of the band around the player that lanes avoid (world units along z).
constexpr float kPlayerBand = 2.5f;

// Where lanes run: x from left to right, z from near to far (world units on the ground).
struct LaneArea {
    float left, right, nearZ, farZ;
};

class EnemyKeeper {
public:
    EnemyKeeper(Dino::GamePlayController& c, size_t count, LaneArea area)
        : c_(c), count_(count), area_(area), rng_(42) {}

    // Spawns until `count` enemies live; the first wave starts anywhere along its lane so
    // arrivals spread over time. Returns how many were spawned.
    int TopUp(bool anywhere) {
        int spawned = 0;
        while (c_.enemies.size() < count_) {
            const bool fromLeft = Pick(0, 1) < 0.5f;
            float z = Pick(area_.nearZ, area_.farZ - 2 * kPlayerBand);
            if (z > -kPlayerBand) z += 2 * kPlayerBand;
            const float startX = anywhere ? Pick(area_.left, area_.right) : (fromLeft ? area_.left : area_.right);
            const float endX = fromLeft ? area_.right : area_.left;
            c_.SpwamEnemy({startX, 0, z}, {endX, 0, z}, 1.0f);
            ++spawned;
        }
        return spawned;
    }

private:
    float Pick(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    Dino::GamePlayController& c_;
    size_t count_;
    LaneArea area_;
    std::mt19937 rng_;
};

// The whole arena: lanes between its borders.
LaneArea ArenaArea(const Dino::GamePlayController& c) { return {c.xBorder.x, c.xBorder.y, c.yBorder.x, c.yBorder.y}; }

// The ground the main camera shows, and as much again around it: about a quarter of the lanes'
// length lies in view, the rest is culled, as when enemies come in from the edges.
std::optional<LaneArea> AroundTheView() {
    const Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return std::nullopt;
    const glm::vec2 screen = Engine::Screen::size();
    float left = 1e9f, right = -1e9f, nearZ = 1e9f, farZ = -1e9f;
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(screen.x, 0), glm::vec2(0, screen.y), screen}) {
        const Engine::Ray ray = cam->ScreenPointToRay(corner);
        const std::optional<float> t = ray.IntersectHorizontalPlane(0);
        if (!t) return std::nullopt;
        const glm::vec3 p = ray.GetPoint(*t);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        nearZ = std::min(nearZ, p.z);
        farZ = std::max(farZ, p.z);
    }
    const float padX = 0.5f * (right - left), padZ = 0.5f * (farZ - nearZ);
    return LaneArea{left - padX, right + padX, nearZ - padZ, farZ + padZ};
}

// Keeps the game in plain play: nothing but the enemies the keeper spawns.
void HoldSteady(Dino::GamePlayController& c) {
    c.StopSpwan();
    c.game.timeFreenzy.Start(0);
    c.game.bonusTimeNext.Start(0);
    c.PlayerImmortal(1e6f);
}

enum class Crowd { Walking, WalkingAroundTheView, Still };

// N enemies standing at random points of the view, levels cycling through every relation to a
// Lv.1 player and into the second tier.
void StandStill(Dino::GamePlayController& c, size_t count, LaneArea view) {
    static constexpr int kLevels[] = {1, 1, 2, 3, 5, 12, 13, 1};
    std::mt19937 rng(7);
    auto pick = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3 at(pick(view.left, view.right), 0, pick(view.nearZ, view.farZ));
        c.SpwamEnemy(at, at + glm::vec3(20, 0, 0), 1.0f);
        Dino::DinoEnemy* e = c.enemies.empty() ? nullptr : c.enemies.back().Get();
        if (!e) continue;
        e->Init(kLevels[i % std::size(kLevels)], 1, at, at + glm::vec3(20, 0, 0), 1.0f);
        e->speed = 0;
        e->ChangeScale(c.game.level, 0);
    }
}

void RunArenaGame(benchmark::State& state, Crowd crowd) {
    const bool aroundTheView = crowd != Crowd::Walking;
    Engine::Log::SetConsole(false);
    const auto dataDir = DinoBench::FreshFolder(DinoBench::BenchFolder("dino-bench-arena-game"));
    {
        Dino::AppOptions options = DinoBench::HeadlessOptions(dataDir, "GamePlay");
        options.startGame = 1;

        Engine::AppHost host(Engine::AppHostConfig{.headless = true});
        if (!host.ok()) {
            Fail(state, host.error());
            return;
        }
        Engine::Runtime runtime(DinoBench::RuntimeConfigOf(options));
        Dino::RegisterAllTypes();
        DinoBench::ScopedServices services(options);
        Dino::Presentation presentation(runtime, host, options);
        Engine::SceneManager::LoadSceneAsync(options.scene);

        Dino::ArenaStart start(*options.startGame);
        for (int i = 0; i < kStartFrames && !start.started(); ++i) {
            if (!start.Tick()) break;
            runtime.Frame();
        }
        Dino::GamePlayController* c = Dino::GamePlayController::Instance();
        if (!start.started() || !c || !Dino::GamePlayController::isPlaying) {
            Fail(state, start.error().empty() ? "the game did not start" : start.error());
            runtime.Quit();
            return;
        }

        // The first-open ad comes up once the ad network has loaded, covering the arena with time
        // held; a player closes it, and so does the bench.
        Engine::SimulatedAdMediation* ads = Engine::Services::SimulatedAds();
        for (int i = 0; i < kAdFrames; ++i) {
            if (ads && ads->IsShowing() && ads->ScriptedCount() == 0) ads->Script(Engine::AdOutcome::Decline);
            runtime.Frame();
        }

        // Drop what the start may have spawned so every enemy walks a keeper's lane.
        HoldSteady(*c);
        while (!c->enemies.empty()) {
            if (Dino::DinoEnemy* e = c->enemies.back().Get())
                e->EndGame(true);
            else
                c->enemies.pop_back();
        }
        LaneArea area = ArenaArea(*c);
        if (aroundTheView) {
            const std::optional<LaneArea> view = AroundTheView();
            if (!view) {
                Fail(state, "no main camera looking at the ground");
                runtime.Quit();
                return;
            }
            area = *view;
        }
        // A still crowd is spawned once; the keeper then finds nothing to top up.
        if (crowd == Crowd::Still) {
            const std::optional<LaneArea> view = AroundTheView();
            const LaneArea inView{view->left / 2, view->right / 2, view->nearZ / 2, view->farZ / 2};
            StandStill(*c, static_cast<size_t>(state.range(0)), inView);
            if (Dino::DinoMe* me = c->_dinoMe.Get()) me->SetPosition({1.5f, 0, c->ySafeBorder.y});
        }
        EnemyKeeper keeper(*c, static_cast<size_t>(state.range(0)), area);
        keeper.TopUp(true);
        for (int i = 0; i < kWarmupFrames; ++i) {
            runtime.Frame();
            keeper.TopUp(false);
        }

        Engine::PoseCache& poses = Engine::PoseCache::Shared();
        poses.ResetCounters();
        uint64_t allocs = 0, frames = 0, respawns = 0, enemiesSeen = 0;
        for (auto _ : state) {
            enemiesSeen += c->enemies.size(); // alive as the frame starts
            const uint64_t before = Bench::AllocationCount();
            // Under `valgrind --tool=callgrind --collect-atstart=no` only the measured frames count.
            CALLGRIND_TOGGLE_COLLECT;
            Bench::TraceAllocations(true);
            runtime.Frame();
            Bench::TraceAllocations(false);
            CALLGRIND_TOGGLE_COLLECT;
            ++g_measuredFrames;
            allocs += Bench::AllocationCount() - before;
            state.PauseTiming();
            respawns += static_cast<uint64_t>(keeper.TopUp(false));
            ++frames;
            state.ResumeTiming();
        }
        if (!Dino::GamePlayController::isPlaying || Engine::Time::timeScale() != 1.0f)
            Fail(state, "the game stopped or paused during the measurement");
        const double n = static_cast<double>(std::max<uint64_t>(frames, 1));
        state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
        state.counters["enemies"] = static_cast<double>(enemiesSeen) / n;
        state.counters["respawns_per_frame"] = static_cast<double>(respawns) / n;
        state.counters["triangles"] = static_cast<double>(presentation.render().drawList().triangleCount());
        state.counters["pose_hits_per_frame"] = static_cast<double>(poses.stats().hits) / n;
        state.counters["pose_misses_per_frame"] = static_cast<double>(poses.stats().misses) / n;
        state.counters["pose_evictions_per_frame"] = static_cast<double>(poses.stats().evictions) / n;
        state.counters["pose_cache_bytes"] = static_cast<double>(poses.stats().bytes);
        state.counters["pose_cache_entries"] = static_cast<double>(poses.stats().entries);
        runtime.Quit();
    }
    std::filesystem::remove_all(dataDir);
}

void BM_ArenaGame(benchmark::State& state) { RunArenaGame(state, Crowd::Walking); }
void BM_ArenaGameVisible(benchmark::State& state) { RunArenaGame(state, Crowd::WalkingAroundTheView); }
void BM_ArenaGameStill(benchmark::State& state) { RunArenaGame(state, Crowd::Still); }

} // namespace

BENCHMARK(BM_ArenaGame)->Arg(30)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArenaGameVisible)->Arg(30)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArenaGameStill)->Arg(30)->Unit(benchmark::kMillisecond);
// Like BENCHMARK_MAIN, but a game that did not start or stopped fails the run, so the smoke test
// in the suite catches it.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (RUNNING_ON_VALGRIND)
        std::fprintf(stderr, "measured frames: %llu\n", static_cast<unsigned long long>(g_measuredFrames));
    return g_failed ? 1 : 0;
}
