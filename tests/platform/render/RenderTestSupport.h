#pragma once
// Shared by the render tests: a runtime with a render system on a chosen backend, and a fake
// skeletal model (a triangle pointing right, 1 unit high, feet at the origin).

#include "platform/anim/SkeletonMesh.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "support/EngineFixture.h"

#include <memory>

namespace RenderTest {

class FakeSkeleton : public Engine::SkeletonMeshBehaviour {
public:
    FakeSkeleton() {
        const Engine::VertexColor red{255, 0, 0, 255};
        mesh.vertices = {{{0, 0}, red, {}}, {{0.5f, 0.5f}, red, {}}, {{0, 1}, red, {}}};
        mesh.indices = {0, 1, 2};
        mesh.batches = {{"", 0, 3, 0, 3}};
        mesh.boundsMax = {0.5f, 1};
    }
    const Engine::SkeletonMesh& CurrentMesh() override {
        ++meshRequests;
        return mesh;
    }
    bool FlipX() const override { return flip; }
    bool ReachBounds(glm::vec2& min, glm::vec2& max) const override {
        if (reach <= 0) return false;
        min = glm::vec2(-reach);
        max = glm::vec2(reach);
        return true;
    }
    Engine::SkeletonMesh mesh;
    float reach = 0; // > 0: a culling box of this half size around the origin
    bool flip = false;
    int meshRequests = 0;
};

class RenderFixture : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterRenderTypes();
        UseBackend(std::make_unique<Engine::NullRenderer>(glm::ivec2(1080, 1920)));
    }
    void TearDown() override {
        render.reset();
        EngineFixture::TearDown();
    }
    void UseBackend(std::unique_ptr<Engine::RenderBackend> backend) {
        render.reset();
        render = std::make_unique<Engine::RenderSystem>(runtime(), std::move(backend));
    }
    // An orthographic camera looking down at the ground at `tiltDegrees`, centred on the origin.
    static Engine::Camera* NewArenaCamera(float tiltDegrees = 55, float size = 10) {
        auto* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        auto* cam = go->AddComponent<Engine::Camera>();
        cam->orthographicSize = size;
        go->transform()->SetLocalEulerAngles({tiltDegrees, 0, 0});
        go->transform()->SetPosition(-go->transform()->forward() * 30.0f);
        return cam;
    }
    std::unique_ptr<Engine::RenderSystem> render;
};

} // namespace RenderTest
