// Screen markers projected onto the ground: markers on screen canvases (overlay, or placed in
// front of a separate UI camera) give the ground point under their pivot's pixel; world objects
// are projected by the arena camera; a miss gives the origin.

#include "PadFixture.h"

#include "game/play/CameraController.h"

#include <vector>

using namespace PadTest;

namespace {

// Two cameras take part: uiCamera carries the camera canvases, while the fixture's arena camera is
// handed to the projector as _camera. layerMask limits hits to the Ground layer.
class Projection : public PadFixture {
protected:
    void SetUp() override {
        PadFixture::SetUp();
        projector = Engine::GameObject::Create("CameraController")->AddComponent<Dino::CameraController>();
        projector->_camera = camera;
        projector->layerMask = Engine::LayerMask::GetMask({"Ground"});
        auto* uiCamGo = Engine::GameObject::Create("UICamera");
        uiCamGo->transform()->SetPosition({0, 0, -500});
        uiCamera = uiCamGo->AddComponent<Engine::Camera>();
        uiCamera->orthographicSize = 9.6f;
        uiCamera->depth = 1;
    }
    // Puts a 200 x 100 marker on a canvas of its own. uiCamera is assigned in both modes, so the
    // overlay case also covers a canvas that has a world camera set but does not draw through it.
    Engine::GameObject* Marker(Engine::RenderMode mode, glm::vec2 anchored, glm::vec2 pivot) {
        Engine::Canvas* canvas = NewCanvas("Markers", 5);
        canvas->renderMode = mode;
        canvas->worldCamera = uiCamera;
        canvas->planeDistance = 100;
        Engine::GameObject* go = NewRect("Marker", canvas->transform(), anchored, {200, 100});
        static_cast<Engine::RectTransform*>(go->transform())->pivot = pivot;
        // Set again after the pivot, so that the new pivot, and not the one NewRect worked with,
        // ends up at `anchored`.
        static_cast<Engine::RectTransform*>(go->transform())->SetAnchoredPosition(anchored);
        Frames(1); // canvases are placed during the frame
        return go;
    }

    Dino::CameraController* projector = nullptr;
    Engine::Camera* uiCamera = nullptr;
};

} // namespace

// On these canvases 96 units cover one unit of ground: (-288, 480) / 96 gives x = -3, z = 5. The
// corner pivot case expects (96, -192) / 96 = (1, -2) with no share of the marker's size, which
// shows that the pivot counts and not the centre.
TEST_F(Projection, ScreenMarkersGiveTheGroundPointUnderTheirPivot) {
    struct Case {
        const char* name;
        Engine::RenderMode mode;
        glm::vec2 anchored, pivot;
        glm::vec3 expected;
    };
    const std::vector<Case> cases = {
        {"camera canvas, left side", Engine::RenderMode::ScreenSpaceCamera, {-288, 480}, {0.5f, 0.5f}, {-3, 0, 5}},
        {"camera canvas, pivot at a corner", Engine::RenderMode::ScreenSpaceCamera, {96, -192}, {0, 1}, {1, 0, -2}},
        {"overlay canvas", Engine::RenderMode::ScreenSpaceOverlay, {192, 96}, {0.5f, 0.5f}, {2, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* marker = Marker(c.mode, c.anchored, c.pivot);
        ExpectNearCoarse(projector->ScreenUIPointToRay(marker), c.expected);
        // The root is the canvas made by Marker. Destruction is deferred, so the frame that
        // follows clears it away before the next case builds its own.
        Engine::Destroy(marker->transform()->root()->gameObject());
        Frames(1);
    }
}

TEST_F(Projection, WorldObjectsMissesAndMissingPiecesGiveTheirDocumentedPoints) {
    Engine::GameObject* post = Engine::GameObject::Create("Post");
    post->transform()->SetPosition({2, 3, -1}); // seen straight from above: the ground below it
    ExpectNearCoarse(projector->ScreenUIPointToRay(post), {2, 0, -1});
    // By the same scale 864 / 96 = 9, which puts the ray past the edge of the ground.
    Engine::GameObject* marker = Marker(Engine::RenderMode::ScreenSpaceCamera, {0, 864}, {0.5f, 0.5f});
    EXPECT_EQ(projector->ScreenUIPointToRay(marker), glm::vec3(0.0f)) << "z = 9 lies beyond the ground";
    EXPECT_EQ(projector->ScreenUIPointToRay(nullptr), glm::vec3(0.0f));
    // Cleared last, because the checks above need the camera. The same post that gave (2, 0, -1)
    // now gives the origin.
    projector->_camera = nullptr;
    EXPECT_EQ(projector->ScreenUIPointToRay(post), glm::vec3(0.0f));
}
