/*
 * Switches the desktop window between windowed and borderless as the component is enabled and
 * disabled. Both directions check the current mode first, so a fullscreen window is left alone.
 */
#include "framework/ui/ZuWindowBorderless.h"

#include "platform/window/DesktopWindow.h"

namespace ZuSdk {

void ZuWindowBorderless::OnEnable() {
    Engine::DesktopWindow* w = Engine::DesktopWindow::Current();
    if (w && w->mode() == Engine::WindowMode::Windowed) w->SetMode(Engine::WindowMode::Borderless);
}

void ZuWindowBorderless::OnDisable() {
    Engine::DesktopWindow* w = Engine::DesktopWindow::Current();
    if (restoreOnDisable && w && w->mode() == Engine::WindowMode::Borderless) w->SetMode(Engine::WindowMode::Windowed);
}

} // namespace ZuSdk
