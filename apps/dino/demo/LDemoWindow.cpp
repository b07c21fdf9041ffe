/*
 * Lets a popup switch the desktop window's mode and report its state. The button handlers look up
 * the current window at each click and do nothing when there is none. Update rebuilds the line
 * through StateText on every call, so a mode change or a move shows without any notification.
 */
#include "apps/dino/demo/LDemoWindow.h"

#include "apps/dino/demo/DemoUi.h"
#include "platform/window/DesktopWindow.h"

namespace Dino {

std::string LDemoWindow::StateText() {
    const Engine::DesktopWindow* w = Engine::DesktopWindow::Current();
    if (!w) return "No desktop window here";
    // Fullscreen returns before the rectangle is read, so size and position are told only for the
    // other modes.
    if (w->mode() == Engine::WindowMode::Fullscreen) return "Fullscreen (F11 to leave)";
    const Engine::WindowRect r = w->rect();
    return std::string(w->mode() == Engine::WindowMode::Borderless ? "Frameless " : "Window ") + std::to_string(r.w) +
           "\u00D7" + std::to_string(r.h) + " at " + std::to_string(r.x) + ", " + std::to_string(r.y);
}

void LDemoWindow::StartLayer() {
    ZuLayer::StartLayer();
    Engine::Ref<LDemoWindow> self(this);
    if (btFrameless)
        btFrameless->onClick.AddListener([] {
            PlayDemoClick();
            Engine::DesktopWindow* w = Engine::DesktopWindow::Current();
            if (!w) return;
            // Only Windowed leads to Borderless; pressed in fullscreen, this goes to Windowed.
            w->SetMode(w->mode() == Engine::WindowMode::Windowed ? Engine::WindowMode::Borderless
                                                                 : Engine::WindowMode::Windowed);
        });
    if (btFullscreen)
        btFullscreen->onClick.AddListener([] {
            PlayDemoClick();
            if (Engine::DesktopWindow* w = Engine::DesktopWindow::Current()) w->ToggleFullscreen();
        });
    if (btClose)
        btClose->onClick.AddListener([self] {
            PlayDemoClick();
            if (self) self->Close();
        });
}

void LDemoWindow::Update() {
    if (txtState) txtState->SetText(StateText());
}

} // namespace Dino
