#pragma once
// Shared by the UI tests: a runtime (fixed 0.1 s frames) with a null renderer of a chosen
// screen size, the UI system and the input system, and builders for canvases and widgets.

#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>

namespace UiTest {

class UiFixture : public EngineTest::EngineFixture {
protected:
    static SDL_Event Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        return e;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        render = std::make_unique<Engine::RenderSystem>(runtime(),
                                                        std::make_unique<Engine::NullRenderer>(glm::ivec2(1080, 1920)));
        ui = std::make_unique<Engine::UiSystem>(runtime(), render.get());
        input = std::make_unique<Engine::InputSystem>(runtime(), &ui->events());
    }
    void TearDown() override {
        input.reset();
        ui.reset();
        render.reset();
        EngineFixture::TearDown();
    }

    // An overlay canvas at 1:1 scale with a raycaster.
    static Engine::Canvas* NewCanvas(const std::string& name, int sortingOrder) {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
        auto* c = go->AddComponent<Engine::Canvas>();
        c->sortingOrder = sortingOrder;
        go->AddComponent<Engine::GraphicRaycaster>();
        return c;
    }
    // A child rectangle centred at `center` (canvas units from the canvas centre).
    static Engine::GameObject* NewRect(const std::string& name, Engine::Transform* parent, glm::vec2 center,
                                       glm::vec2 size) {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
        auto* rt = static_cast<Engine::RectTransform*>(go->transform());
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(center);
        return go;
    }
    // An image that catches rays.
    static Engine::Image* NewPanel(const std::string& name, Engine::Transform* parent, glm::vec2 center,
                                   glm::vec2 size) {
        return NewRect(name, parent, center, size)->AddComponent<Engine::Image>();
    }
    // A button with an image, counting clicks into `clicks`.
    static Engine::Button* NewButton(const std::string& name, Engine::Transform* parent, glm::vec2 center,
                                     int* clicks) {
        Engine::GameObject* go = NewRect(name, parent, center, {200, 100});
        go->AddComponent<Engine::Image>();
        auto* b = go->AddComponent<Engine::Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Screen pixel of a canvas point on the 1080×1920 screen (canvas origin at the centre, y up).
    static glm::vec2 ScreenOf(glm::vec2 canvasPoint) { return {540 + canvasPoint.x, 960 - canvasPoint.y}; }

    // A tap through the input system, as the device or the automation would make it.
    void Tap(glm::vec2 screen) {
        input->InjectPointer(Engine::PointerPhase::Down, 7, screen);
        Frames(1);
        input->InjectPointer(Engine::PointerPhase::Up, 7, screen);
        Frames(1);
    }

    std::unique_ptr<Engine::RenderSystem> render;
    std::unique_ptr<Engine::UiSystem> ui;
    std::unique_ptr<Engine::InputSystem> input;
};

} // namespace UiTest
