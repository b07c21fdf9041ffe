#pragma once
// ZuWindowHideToolbar: on the desktop, switches the window to desktop fullscreen (no title
// bar, no task bar) while enabled when `fullscreenOnEnable`, and offers Toggle() for a
// button; F11 and Alt+Enter toggle it anywhere (DesktopWindow). Nothing without a desktop
// window.

#include "platform/engine/Component.h"

namespace ZuSdk {

class ZuWindowHideToolbar : public Engine::Behaviour {
public:
    bool fullscreenOnEnable = true;

    template <class B>
    static void Reflect(B& b) {
        b.Field("fullscreenOnEnable", &ZuWindowHideToolbar::fullscreenOnEnable);
    }

    void Toggle();
    void OnEnable() override;
};

} // namespace ZuSdk
