// A fixed arena workload that compares the engine with other engines and with the floor.
//
// A 2,000 x 3,500 arena; N enemies, each a trigger sphere (radius 20-80) moving at 80-240
// units/s in a random direction and reflecting each velocity component when it leaves the
// arena; one player sphere (radius 60) on the path (1000 + 800 sin 0.7t, 1750 + 1500 sin 0.45t)
// counting its entered-notifications. Seed 42, 1/60 s per frame, 120 frames of warm-up.
//
// BM_ArenaWorkload/N runs it on the engine: game objects, behaviours, the trigger step.
// BM_ArenaFloor/N runs the same as plain float arrays in two tight loops, the floor no engine can
// beat. Compare the two "per frame" times; the ratio is what the engine costs.

#include "AllocationCounter.h"
#include "BenchFolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

namespace {

constexpr float kWidth = 2000.0f;
constexpr float kDepth = 3500.0f;
constexpr float kPlayerRadius = 60.0f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmupFrames = 120;
constexpr int kEnemyLayer = 8;
constexpr int kPlayerLayer = 9;

glm::vec2 PlayerAt(double t) {
    return {1000.0f + 800.0f * static_cast<float>(std::sin(0.7 * t)),
            1750.0f + 1500.0f * static_cast<float>(std::sin(0.45 * t))};
}

struct EnemyStart {
    float x, z, vx, vz, radius;
};

// Both variants start from the same enemies.
std::vector<EnemyStart> MakeEnemies(int64_t n) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> x(0.0f, kWidth), z(0.0f, kDepth), radius(20.0f, 80.0f), speed(80.0f, 240.0f),
        angle(0.0f, 6.2831853f);
    std::vector<EnemyStart> out(static_cast<size_t>(n));
    for (EnemyStart& e : out) {
        e.x = x(rng);
        e.z = z(rng);
        e.radius = radius(rng);
        const float a = angle(rng), s = speed(rng);
        e.vx = s * std::cos(a);
        e.vz = s * std::sin(a);
    }
    return out;
}

// Reflects a velocity component that carries the position out of [0, limit].
inline void Bounce(float& p, float& v, float limit) {
    if ((p < 0.0f && v < 0.0f) || (p > limit && v > 0.0f)) v = -v;
}

class Wanderer : public Engine::Behaviour {
public:
    glm::vec2 velocity{0.0f};
    void Update() override {
        glm::vec3 p = transform()->localPosition();
        const float dt = Engine::Time::deltaTime();
        p.x += velocity.x * dt;
        p.z += velocity.y * dt;
        Bounce(p.x, velocity.x, kWidth);
        Bounce(p.z, velocity.y, kDepth);
        transform()->SetLocalPosition(p);
    }
};

class PlayerProbe : public Engine::Behaviour {
public:
    int64_t entered = 0;
    void Update() override {
        const glm::vec2 p = PlayerAt(Engine::Time::time());
        transform()->SetLocalPosition({p.x, 0.0f, p.y});
    }
    void OnTriggerEnter(Engine::Collider*) override { ++entered; }
};

void BM_ArenaWorkload(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    const auto dataDir = DinoBench::BenchFolder("dino-bench-arena");
    std::filesystem::create_directories(dataDir);
    {
        Engine::RuntimeConfig config;
        config.dataDir = dataDir;
        config.fixedFrameTime = kFrame;
        config.seed = 42;
        Engine::Runtime runtime(config);
        Engine::Time::SetFixedDeltaTime(kFrame); // one trigger step per frame, like the floor
        auto& physics = runtime.Subsystem<Engine::PhysicsWorld>();
        physics.SetCellSize(160.0f); // the largest enemy's diameter
        // Enemies detect nothing, so enemy-enemy pairs are not the engine's business.
        physics.SetLayerCollision(kEnemyLayer, kEnemyLayer, false);

        for (const EnemyStart& e : MakeEnemies(state.range(0))) {
            Engine::GameObject* go = Engine::GameObject::Create("Enemy");
            go->SetLayer(kEnemyLayer);
            go->transform()->SetLocalPosition({e.x, 0.0f, e.z});
            go->AddComponent<Engine::SphereCollider>()->radius = e.radius;
            go->AddComponent<Wanderer>()->velocity = {e.vx, e.vz};
        }
        Engine::GameObject* player = Engine::GameObject::Create("Player");
        player->SetLayer(kPlayerLayer);
        player->AddComponent<Engine::SphereCollider>()->radius = kPlayerRadius;
        PlayerProbe* probe = player->AddComponent<PlayerProbe>();

        for (int i = 0; i < kWarmupFrames; ++i) runtime.Frame();
        const int64_t enteredBefore = probe->entered;
        const uint64_t allocsBefore = Bench::AllocationCount();
        int64_t frames = 0;
        for (auto _ : state) {
            runtime.Frame();
            ++frames;
        }
        state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationCount() - allocsBefore) /
                                             static_cast<double>(std::max<int64_t>(frames, 1));
        state.counters["entered_per_frame"] =
            static_cast<double>(probe->entered - enteredBefore) / static_cast<double>(std::max<int64_t>(frames, 1));
    }
    std::filesystem::remove_all(dataDir);
}

void BM_ArenaFloor(benchmark::State& state) {
    const std::vector<EnemyStart> start = MakeEnemies(state.range(0));
    const size_t n = start.size();
    std::vector<float> x(n), z(n), vx(n), vz(n), r(n);
    std::vector<uint8_t> inside(n, 0);
    for (size_t i = 0; i < n; ++i) {
        x[i] = start[i].x;
        z[i] = start[i].z;
        vx[i] = start[i].vx;
        vz[i] = start[i].vz;
        r[i] = start[i].radius;
    }
    double t = 0;
    int64_t entered = 0;
    auto frame = [&] {
        t += kFrame;
        for (size_t i = 0; i < n; ++i) {
            x[i] += vx[i] * kFrame;
            z[i] += vz[i] * kFrame;
            Bounce(x[i], vx[i], kWidth);
            Bounce(z[i], vz[i], kDepth);
        }
        const glm::vec2 p = PlayerAt(t);
        for (size_t i = 0; i < n; ++i) {
            const float dx = x[i] - p.x, dz = z[i] - p.y, reach = r[i] + kPlayerRadius;
            const uint8_t now = dx * dx + dz * dz <= reach * reach;
            entered += now & ~inside[i];
            inside[i] = now;
        }
    };
    for (int i = 0; i < kWarmupFrames; ++i) frame();
    const int64_t enteredBefore = entered;
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(entered);
        ++frames;
    }
    state.counters["entered_per_frame"] =
        static_cast<double>(entered - enteredBefore) / static_cast<double>(std::max<int64_t>(frames, 1));
}

} // namespace

BENCHMARK(BM_ArenaWorkload)->Arg(30)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaFloor)->Arg(30)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
