/*
 * Puts the desktop window into fullscreen on enable if configured, and forwards a toggle request
 * to it; without a window both do nothing.
 */
#include "framework/ui/ZuWindowHideToolbar.h"

#include "platform/window/DesktopWindow.h"

namespace ZuSdk {

void ZuWindowHideToolbar::Toggle() {
    if (Engine::DesktopWindow* w = Engine::DesktopWindow::Current()) w->ToggleFullscreen();
}

void ZuWindowHideToolbar::OnEnable() {
    Engine::DesktopWindow* w = Engine::DesktopWindow::Current();
    if (fullscreenOnEnable && w) w->SetMode(Engine::WindowMode::Fullscreen);
}

} // namespace ZuSdk
