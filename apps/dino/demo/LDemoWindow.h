#pragma once
// The demo of the desktop window helpers (Bootom, Popup): a title strip that drags the window,
// FRAMELESS and FULLSCREEN switches and a line telling the window's mode and rectangle.
// Headless (no desktop window) the switches do nothing and the line says so.

#include "framework/ui/ZuLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace Dino {

class LDemoWindow : public ZuSdk::ZuLayer {
public:
    Engine::Ref<Engine::Button> btFrameless;
    Engine::Ref<Engine::Button> btFullscreen;
    Engine::Ref<Engine::Button> btClose;
    Engine::Ref<Engine::Text> txtState;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<ZuSdk::ZuLayer>();
        b.Field("btFrameless", &LDemoWindow::btFrameless)
            .Field("btFullscreen", &LDemoWindow::btFullscreen)
            .Field("btClose", &LDemoWindow::btClose)
            .Field("txtState", &LDemoWindow::txtState);
    }

    // "Window 540×960 at 100, 50", "Frameless …", "Fullscreen", or the headless line.
    static std::string StateText();

    void StartLayer() override;
    void Update() override;
};

} // namespace Dino
