// A typical arena frame: a tilted arena camera over a ground, 30 skeletal models (about 240
// vertices each) with shadows and level labels, and a HUD canvas (panels, bars, outlined
// numbers). RenderFrameBuild builds the draw list (null renderer); RenderFrameSoftware540x960
// also rasterises it with the software renderer at 540×960. Reports the time per frame and the
// heap allocations per steady-state frame.

#include "AllocationCounter.h"
#include "BenchFolder.h"
#include "platform/anim/SkeletonMesh.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeGraphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// A model-sized mesh: a fan of quads, posed a little differently every frame.
class BenchModel : public Engine::SkeletonMeshBehaviour {
public:
    // Builds 60 separate quads of four vertices each, 240 vertices and 360 indices in all. Every
    // position starts at zero; only CurrentMesh() gives the vertices a shape.
    BenchModel() {
        constexpr int kSegments = 60;
        for (int i = 0; i < kSegments; ++i)
            for (int k = 0; k < 4; ++k)
                mesh_.vertices.push_back({{0, 0}, Engine::VertexColor::FromFloat({0.5f, 0.8f, 0.3f, 1}), {}});
        // Each quad becomes two triangles that share its first and third vertex: q = 1 yields 4,
        // 5, 6 and 4, 6, 7.
        for (uint32_t q = 0; q < kSegments; ++q)
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh_.indices.push_back(q * 4 + i);
        // One batch spans the whole mesh. Its count is read from the index list, so this has to
        // come after the loop that fills it.
        mesh_.batches.push_back({"", 0, static_cast<uint32_t>(mesh_.indices.size())});
        mesh_.ComputeBatchRanges();
    }
    // Poses the mesh in place and returns a reference to the member, so the next call overwrites
    // what an earlier caller still holds. The pose advances per call, not with engine time, and
    // the vertex count stays fixed, so posing allocates nothing.
    const Engine::SkeletonMesh& CurrentMesh() override {
        const float t = static_cast<float>(++frame_) * 0.05f;
        for (size_t v = 0; v < mesh_.vertices.size(); ++v) {
            // Neighbouring vertices sit 0.1 rad apart on a circle of radius 0.5 around (0, 0.6),
            // and each call turns the whole circle by 0.05 rad.
            const float a = static_cast<float>(v) * 0.1f + t;
            mesh_.vertices[v].position = {0.5f * std::cos(a), 0.6f + 0.5f * std::sin(a)};
        }
        // These bounds follow from the circle above (0.6 - 0.5 = 0.1, 0.6 + 0.5 = 1.1), which
        // saves a scan over the vertices. Change them together with the formula.
        mesh_.boundsMin = {-0.5f, 0.1f};
        mesh_.boundsMax = {0.5f, 1.1f};
        return mesh_;
    }
    // Switches side every 30 poses: false while the counter is 0 to 29, true from 30 to 59, then
    // false again.
    bool FlipX() const override { return (frame_ / 30) % 2 == 1; }

private:
    Engine::SkeletonMesh mesh_;
    uint64_t frame_ = 0;
};

// The cast inside relies on CreateWith having made the object with a RectTransform as its
// transform. Both anchors get the same point.
Engine::RectTransform* Rect(const char* name, Engine::Transform* parent, glm::vec2 anchor, glm::vec2 size,
                            glm::vec2 pos) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    auto* rt = static_cast<Engine::RectTransform*>(go->transform());
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

Engine::Text* Label(Engine::Transform* parent, const std::string& text, float size) {
    auto* rt = Rect("Label", parent, {0.5f, 0.5f}, {400, 80}, {0, 0});
    auto* t = rt->gameObject()->AddComponent<Engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->outlineWidth = 5;
    return t;
}

void BuildScene() {
    auto* camGo = Engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Engine::Camera>()->orthographicSize = 10;
    camGo->transform()->SetLocalEulerAngles({55, 0, 0});
    // The rotation must be set first, because forward() is read from it. Backing off 30 units
    // along the view direction keeps the world origin on the camera's axis.
    camGo->transform()->SetPosition(-camGo->transform()->forward() * 30.0f);

    auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::ShapeRenderer>();
    ground->facing = Engine::Facing::Ground;
    ground->size = {14, 22};
    ground->cornerRadius = 1.5f;
    ground->outlineWidth = 0.3f;
    // Lowest of the scene's three explicit orders: ground -100, shadows -50, level labels 10.
    ground->sortingOrder = -100;

    for (int i = 0; i < 30; ++i) {
        auto* go = Engine::GameObject::Create("Dino" + std::to_string(i));
        // Six columns 2.4 apart and five rows 4 apart; i / 6 is meant as integer division. For i =
        // 7 that is column 1, row 1, so x = -3.6 and z = -5.
        go->transform()->SetPosition(
            {-6.0f + static_cast<float>(i % 6) * 2.4f, 0, -9.0f + static_cast<float>(i / 6) * 4.0f});
        go->AddComponent<BenchModel>();
        auto* shadow = Engine::GameObject::Create("Shadow", go->transform())->AddComponent<Engine::ShapeRenderer>();
        shadow->facing = Engine::Facing::Ground;
        shadow->shape = Engine::ShapeKind::Ellipse;
        shadow->size = {1.4f, 0.7f};
        shadow->color = Engine::Color(0, 0, 0, 0.3f);
        shadow->sortingOrder = -50;
        auto* label = Engine::GameObject::CreateWith<Engine::RectTransform>("Level", go->transform());
        // Each model carries its own world-space canvas, so the scene has 30 of them besides the
        // HUD's.
        auto* canvas = label->AddComponent<Engine::Canvas>();
        canvas->renderMode = Engine::RenderMode::WorldSpace;
        canvas->sortingOrder = 10;
        auto* lrt = static_cast<Engine::RectTransform*>(label->transform());
        lrt->sizeDelta = {200, 60};
        lrt->SetAnchoredPosition({0, 2.4f});
        // Brings canvas units down to world size: the 200 x 60 rect becomes 2 x 0.6 units.
        lrt->SetLocalScale(glm::vec3(0.01f));
        Label(label->transform(), "Lv." + std::to_string(1 + i % 9), 44);
    }

    auto* hud = Engine::GameObject::CreateWith<Engine::RectTransform>("HUD");
    hud->AddComponent<Engine::Canvas>();
    hud->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 1;
    for (int i = 0; i < 6; ++i) {
        // The six panels' x offsets run from -400 to 400 in steps of 160.
        auto* panel =
            Rect("Panel", hud->transform(), {0.5f, 1}, {300, 100}, {-400.0f + 160.0f * static_cast<float>(i), -60});
        auto* shape = panel->gameObject()->AddComponent<Engine::ShapeGraphic>();
        shape->cornerRadius = 40;
        shape->outlineWidth = 8;
        shape->gradient = true;
        // Gives each panel a different fill, from 0.2 for the first to 0.7 for the last.
        shape->fillAmount = 0.2f + 0.1f * static_cast<float>(i);
        Label(panel, std::to_string(1250 * (i + 1)), 48);
    }
}

// Builds the draw list with `backend` and submits every frame: with the null renderer that is
// the build alone, with the software renderer also the rasterising (screenshots, the model
// sheet and CI use it).
void RenderFrames(benchmark::State& state, std::unique_ptr<Engine::RenderBackend> backend) {
    Engine::Log::SetConsole(false);
    const auto dataDir = DinoBench::BenchFolder("dino-bench-render");
    std::filesystem::create_directories(dataDir);
    {
        // The inner scope destroys the UI, the renderer and the runtime, in that order, before the
        // data folder is removed below.
        Engine::RuntimeConfig config;
        config.assetsDir = DINO_BENCH_ASSETS;
        config.dataDir = dataDir;
        config.fixedFrameTime = 1.0f / 60.0f;
        config.seed = 1;
        Engine::Runtime runtime(config);
        Engine::RenderSystem render(runtime, std::move(backend), false);
        // Holds a pointer to the render system, so it is declared after it and destroyed before
        // it.
        Engine::UiSystem ui(runtime, &render, false);
        BuildScene();
        for (int i = 0; i < 3; ++i) runtime.Frame();
        for (int i = 0; i < 3; ++i) render.Render(); // texts rendered, buffers grown

        // Read only after the warm-up, so that scene set-up and first-time growth stay out of the
        // average.
        const uint64_t before = Bench::AllocationCount();
        uint64_t frames = 0;
        for (auto _ : state) {
            render.Render();
            benchmark::DoNotOptimize(render.drawList().triangleCount());
            ++frames;
        }
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames));
        // Taken from the last draw list built, not averaged over the iterations.
        state.counters["triangles"] = static_cast<double>(render.drawList().triangleCount());
        state.counters["batches"] = static_cast<double>(render.drawList().batches().size());
    }
    std::filesystem::remove_all(dataDir);
}

void RenderFrameBuild(benchmark::State& state) { RenderFrames(state, std::make_unique<Engine::NullRenderer>()); }

void RenderFrameSoftware540x960(benchmark::State& state) {
    RenderFrames(state, std::make_unique<Engine::SoftwareRenderer>(glm::ivec2(540, 960)));
}

} // namespace

// Without UseRealTime() this variant is paced by the main thread's CPU time, unlike the software
// one below.
BENCHMARK(RenderFrameBuild)->Unit(benchmark::kMicrosecond);
// Wall time, and the CPU time of every thread (DINO_RASTER_THREADS draws in bands).
BENCHMARK(RenderFrameSoftware540x960)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_MAIN();
