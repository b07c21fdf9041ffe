#pragma once
// ZuAutoEnableOrDisableCallback: raises OnEnableCallback each time its object is enabled and
// OnDisableCallback each time it is disabled.

#include "platform/engine/Component.h"
#include "platform/ui/UiEvent.h"

namespace ZuSdk {

class ZuAutoEnableOrDisableCallback : public Engine::Behaviour {
public:
    Engine::UiEvent<> OnEnableCallback;
    Engine::UiEvent<> OnDisableCallback;

    template <class B>
    static void Reflect(B&) {}

    void OnEnable() override { OnEnableCallback.Invoke(); }
    void OnDisable() override { OnDisableCallback.Invoke(); }
};

} // namespace ZuSdk
