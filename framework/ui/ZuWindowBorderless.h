#pragma once
// ZuWindowBorderless: on the desktop, takes the window's frame away while enabled (a
// fullscreen window stays fullscreen) and gives it back when disabled, if `restoreOnDisable`.
// Does nothing without a desktop window (headless, phones).

#include "platform/engine/Component.h"

namespace ZuSdk {

class ZuWindowBorderless : public Engine::Behaviour {
public:
    bool restoreOnDisable = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("restoreOnDisable", &ZuWindowBorderless::restoreOnDisable);
    }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ZuSdk
