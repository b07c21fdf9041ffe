#pragma once
// An arena seen straight from above for the touch-pad tests: an orthographic camera over a
// ground box (layer "Ground"), a full-screen pad on an overlay canvas, the player's dinosaur
// (with a model stand-in, so animation requests show in curAnim) and a gameplay controller
// that is registered but never started. Screen centre (540, 960) is the world origin; 96
// pixels per unit; screen right is +x, screen up is +z.

#include "game/play/DinoMe.h"
#include "game/play/GamePlayController.h"
#include "game/play/SubCharactor.h"
#include "game/play/UIAttackPad.h"
#include "platform/engine/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiTestSupport.h"

namespace PadTest {

class PadFixture : public UiTest::UiFixture {
protected:
    static constexpr int kGround = 8;
    static constexpr int kBonus = 9;
    static constexpr float kPixelsPerUnit = 96;

    void SetUp() override {
        UiFixture::SetUp();
        Engine::LayerMask::SetLayerName(kGround, "Ground");
        Engine::LayerMask::SetLayerName(kBonus, "Bonus");

        auto* camGo = Engine::GameObject::Create("ArenaCam");
        camGo->transform()->SetPosition({0, 20, 0});
        camGo->transform()->SetLocalEulerAngles({90, 0, 0});
        camera = camGo->AddComponent<Engine::Camera>();
        camera->orthographicSize = 1920 / kPixelsPerUnit / 2;

        ground = Engine::GameObject::Create("Ground");
        ground->SetLayer(kGround);
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->size = {12, 1, 12};

        Engine::Canvas* canvas = NewCanvas("HUD", 0);
        Engine::Image* surface = NewPanel("Pad", canvas->transform(), {0, 0}, {1080, 1920});
        surface->color = Engine::Color(1, 1, 1, 0);
        hint = Engine::GameObject::Create("TutMove", canvas->transform());
        pad = surface->gameObject()->AddComponent<Dino::UIAttackPad>();
        pad->_camera = camera;
        pad->layerMask = Engine::LayerMask::GetMask({"Ground"});
        pad->layerBonus = Engine::LayerMask::GetMask({"Bonus"});
        pad->goTutMove = hint;
        pad->SetBorder({-100, 100}, {-100, 100});

        dino = Engine::GameObject::Create("Me")->AddComponent<Dino::DinoMe>();
        auto* model = Engine::GameObject::Create("Model", dino->transform())->AddComponent<Dino::SubCharactor>();
        dino->subCharactor = model;

        auto* controllerGo = Engine::GameObject::Create("Controller");
        controller = controllerGo->AddComponent<Dino::GamePlayController>();
        controller->_dinoMe = dino;
        controller->_control = pad;
        pad->SetArena(controller);
        controllerGo->SetActive(false); // registered, but its start-up never runs
        Dino::GamePlayController::isPlaying = true;
        Frames(1);
    }

    // Screen pixel above the ground point (x, 0, z).
    static glm::vec2 Px(float x, float z) { return {540 + x * kPixelsPerUnit, 960 - z * kPixelsPerUnit}; }
    glm::vec3 DinoPos() const { return dino->transform()->position(); }

    void Press(glm::vec2 at, int finger = 0) {
        input->InjectPointer(Engine::PointerPhase::Down, finger, at);
        Frames(1);
    }
    // Moves in `steps` frames from `from` to `to`, a drag event each frame.
    void DragTo(glm::vec2 from, glm::vec2 to, int finger = 0, int steps = 4) {
        for (int i = 1; i <= steps; ++i) {
            input->InjectPointer(Engine::PointerPhase::Move, finger, from + (to - from) * (float(i) / float(steps)));
            Frames(1);
        }
    }
    void Release(glm::vec2 at, int finger = 0) {
        input->InjectPointer(Engine::PointerPhase::Up, finger, at);
        Frames(1);
    }

    Engine::Camera* camera = nullptr;
    Engine::GameObject* ground = nullptr;
    Engine::GameObject* hint = nullptr;
    Dino::UIAttackPad* pad = nullptr;
    Dino::DinoMe* dino = nullptr;
    Dino::GamePlayController* controller = nullptr;
};

// Positions that went through the camera's matrices (screen to ground) match to 1e-3.
inline void ExpectNearCoarse(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace PadTest
